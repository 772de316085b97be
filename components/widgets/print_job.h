#pragma once
// The device a print job draws its pages on.
#include <memory>
#include <string>

#include <QByteArray>

class QBuffer;
class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace korva::widgets {

// The pages of one print job. A printer that prints to a PDF file gets them
// drawn into memory, and Finish writes the file as every file of the
// program is written (components::TFileReplacement: whole beside the old
// file, then put in its place). A write that fails (a full disk, a
// file-size limit) is then said and keeps the old file, and a path that
// names no regular file (a FIFO, a device) is refused and never opened.
// Any other printer is drawn on directly.
class TPrintJob {
public:
    explicit TPrintJob(QPrinter& printer);
    ~TPrintJob();
    TPrintJob(const TPrintJob&) = delete;
    TPrintJob& operator=(const TPrintJob&) = delete;

    // What to draw on: the printer's page layout and resolution.
    QPagedPaintDevice& Device();
    // Pixels per inch of the device.
    int Resolution() const;
    // Once the painter has ended: writes the PDF file. Empty when done,
    // else the message of the failure ("Cannot write file ...").
    std::string Finish();

private:
    QPrinter& printer_;
    QByteArray pdf_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfWriter> writer_; // only for a PDF file
};

} // namespace korva::widgets
