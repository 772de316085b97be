/*
 * Implements the program's UI service interfaces on Qt: message boxes, file dialogs, printer
 * choice, opening documents, starting programs and settings kept in an INI file. Each call builds
 * its Qt object on the stack, runs it modally over the active window, and maps its answer back to
 * the program's own types.
 */
#include "qt_services.h"

#include "korva_application.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace korva::widgets {

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

QMessageBox::StandardButton Ask(QMessageBox::Icon icon, const std::string& text,
                                QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, TKorvaApplication::Title(), Q(DisplayText(text)), buttons,
                    QApplication::activeWindow());
    // exec returns the value of the button that closed the box.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

std::optional<TFileDialogResult> RunFileDialog(const TFileDialogOptions& options, bool save)
{
    QFileDialog dialog(QApplication::activeWindow(), Q(options.Title), Q(options.InitialDir));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open dialogs demand an existing file only when FileMustExist is set; save dialogs take any
    // name.
    dialog.setFileMode(save || !options.FileMustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && !options.OverwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    for (const std::string& filter : options.Filters)
        filters << Q(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1; a value out of range falls back to the first filter, e.g. 0
        // or 5 with three filters selects filter 1.
        const int index = options.FilterIndex >= 1 && options.FilterIndex <= filters.size() ? options.FilterIndex : 1;
        dialog.selectNameFilter(filters[index - 1]);
    }
    if (!options.DefaultExtension.empty())
        dialog.setDefaultSuffix(Q(options.DefaultExtension));
    if (!options.FileName.empty())
        dialog.selectFile(Q(options.FileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The chosen filter goes back counted from 1; when it is not in the list, as with no filters
    // at all, 1 is reported.
    const int chosen = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    return TFileDialogResult{dialog.selectedFiles().front().toStdString(), chosen < 0 ? 1 : chosen + 1};
}

QString SettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" +
           kSettingsOrganization + "/" + kSettingsApplication + ".conf";
}

} // namespace

void TQtMessages::Information(const std::string& text)
{
    Ask(QMessageBox::Information, text, QMessageBox::Ok);
}

void TQtMessages::Warning(const std::string& text)
{
    Ask(QMessageBox::Warning, text, QMessageBox::Ok);
}

bool TQtMessages::YesNo(const std::string& text)
{
    return Ask(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

TMessageAnswer TQtMessages::YesNoCancel(const std::string& text)
{
    switch (Ask(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return TMessageAnswer::Yes;
    case QMessageBox::No:
        return TMessageAnswer::No;
    // Cancel, and any other value exec gives, counts as Cancel.
    default:
        return TMessageAnswer::Cancel;
    }
}

std::optional<TFileDialogResult> TQtFileChooser::Open(const TFileDialogOptions& options)
{
    return RunFileDialog(options, false);
}

std::optional<TFileDialogResult> TQtFileChooser::Save(const TFileDialogOptions& options)
{
    return RunFileDialog(options, true);
}

std::unique_ptr<QPrinter> PrinterForDialog(const std::string& jobTitle, const std::string& folder)
{
    // High resolution gives the printer its full device resolution, which the renderer's layout
    // scales with.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(Q(jobTitle));
    if (!folder.empty()) {
        // Without a name the dialog proposes the home folder (or the current
        // one below it). A ".pdf" name also turns the printer into a PDF
        // writer, which would make a print to a file the dialog's first
        // choice: the format is put back.
        const QPrinter::OutputFormat format = printer->outputFormat();
        printer->setOutputFileName(Q(PrintFileName(folder, jobTitle)));
        printer->setOutputFormat(format);
    }
    return printer;
}

std::unique_ptr<QPrinter> TQtPrintSetup::ChoosePrinter(const std::string& jobTitle, const std::string& folder)
{
    std::unique_ptr<QPrinter> printer = PrinterForDialog(jobTitle, folder);
    QPrintDialog dialog(printer.get(), QApplication::activeWindow());
    // A cancelled dialog destroys the printer, and the caller gets null.
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return printer;
}

int TQtDialogs::Run(QDialog& dialog)
{
    return dialog.exec();
}

QUrl DesktopUrl(const std::string& pathOrAddress)
{
    const QString target = Q(pathOrAddress);
    // A scheme of one letter would be a drive, and a path may hold a ":".
    const QUrl address(target, QUrl::StrictMode);
    // Only a non-absolute string with a valid scheme of two or more letters is an address; e.g.
    // "C:/data.txt" has the scheme "C" and becomes a local file.
    if (!QDir::isAbsolutePath(target) && address.isValid() && address.scheme().size() > 1)
        return address;
    // A relative path resolves against the current folder.
    return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}

bool TQtDesktop::OpenDocument(const std::string& pathOrAddress)
{
    return QDesktopServices::openUrl(DesktopUrl(pathOrAddress));
}

bool TQtDesktop::StartProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << Q(argument);
    // The program runs detached; the result tells only whether it started.
    return QProcess::startDetached(Q(program), list);
}

std::optional<std::string> TQtSettings::Read(const std::string& name)
{
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    // A settings file that cannot be read yields no value rather than a default.
    if (settings.status() != QSettings::NoError)
        return std::nullopt;
    settings.beginGroup(kSettingsGroup);
    const QVariant value = settings.value(Q(name));
    // A missing key gives nullopt, distinct from an empty value.
    if (!value.isValid())
        return std::nullopt;
    return value.toString().toStdString();
}

bool TQtSettings::Write(const std::string& name, const std::string& value)
{
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    settings.beginGroup(kSettingsGroup);
    settings.setValue(Q(name), Q(value));
    settings.endGroup();
    // sync writes at once so that the status below reports the write's outcome.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace korva::widgets
