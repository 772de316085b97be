/*
 * Sends a print job either straight to the printer or, for PDF output to a named file, to a
 * QPdfWriter writing into an in-memory buffer with the printer's page settings. Device and
 * Resolution hand out whichever of the two is active. Finish, called after painting ends, writes
 * the buffered bytes to the file through ReplaceFile and returns an empty string or the failure's
 * message.
 */
#include "print_job.h"

#include <string_view>

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>

#include "atomic_file.h"
#include "exceptions.h"

namespace korva::widgets {

TPrintJob::TPrintJob(QPrinter& printer) : printer_(printer)
{
    // Other formats, and a PDF without a file name, are drawn on the printer itself.
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return;
    buffer_ = std::make_unique<QBuffer>(&pdf_);
    buffer_->open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(buffer_.get());
    // The page as the printer would have made it.
    writer_->setResolution(printer.resolution());
    writer_->setPageLayout(printer.pageLayout());
    writer_->setPdfVersion(printer.pdfVersion());
    writer_->setTitle(printer.docName());
    if (!printer.creator().isEmpty())
        writer_->setCreator(printer.creator());
}

TPrintJob::~TPrintJob() = default;

QPagedPaintDevice& TPrintJob::Device()
{
    if (writer_)
        return *writer_;
    return printer_;
}

int TPrintJob::Resolution() const
{
    return writer_ ? writer_->resolution() : printer_.resolution();
}

std::string TPrintJob::Finish()
{
    // Direct printing has no file to write.
    if (!writer_)
        return {};
    try {
        components::ReplaceFile(QFile::encodeName(printer_.outputFileName()).toStdString(),
                                std::string_view(pdf_.constData(), static_cast<std::size_t>(pdf_.size())));
    } catch (const components::EInOutError& e) {
        // The failure comes back as text for the caller to show.
        return e.what();
    }
    return {};
}

} // namespace korva::widgets
