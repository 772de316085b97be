/*
 * Test doubles of the desktop services that record each call in public members and answer it from
 * a queue a test fills beforehand, or from a fixed default when that queue is empty. Every message
 * passes through Show, which records the text as displayed and then runs the WhileShown hook; the
 * question methods then take their answer from NextAnswer. The file chooser, print setup, desktop
 * and settings doubles each log the call and return a queued or flag-driven result. The dialog
 * runner shows a real QDialog and lets the next script act on it.
 */
#include "recording_services.h"

#include <QDialog>
#include <QPrinter>
#include <QString>

namespace korva::widgets {

void TRecordingMessages::Show(TMessageKind kind, const std::string& text)
{
    // A copy: a message shown from inside WhileShown grows the list.
    const std::string shown = DisplayText(text);
    // Recorded before WhileShown runs, so a hook that looks at Shown already finds this message in
    // it.
    Shown.push_back({kind, shown});
    if (WhileShown)
        WhileShown(shown);
}

void TRecordingMessages::Information(const std::string& text)
{
    Show(TMessageKind::Information, text);
}

void TRecordingMessages::Warning(const std::string& text)
{
    Show(TMessageKind::Warning, text);
}

bool TRecordingMessages::YesNo(const std::string& text)
{
    Show(TMessageKind::YesNo, text);
    // Only an explicit Yes counts: a queued No or Cancel makes YesNo return false.
    return NextAnswer(DefaultYesNo) == TMessageAnswer::Yes;
}

TMessageAnswer TRecordingMessages::YesNoCancel(const std::string& text)
{
    Show(TMessageKind::YesNoCancel, text);
    return NextAnswer(DefaultYesNoCancel);
}

std::vector<std::string> TRecordingMessages::Texts() const
{
    std::vector<std::string> texts;
    for (const TRecordedMessage& m : Shown)
        texts.push_back(m.Text);
    return texts;
}

TMessageAnswer TRecordingMessages::NextAnswer(TMessageAnswer fallback)
{
    // Answers are used front first. Once the queue runs dry, every later question gets the
    // fallback, so a test need queue only the answers that differ from the default.
    if (Answers.empty())
        return fallback;
    const TMessageAnswer answer = Answers.front();
    Answers.pop_front();
    return answer;
}

std::optional<TFileDialogResult> TRecordingFileChooser::Open(const TFileDialogOptions& options)
{
    return Next(false, options);
}

std::optional<TFileDialogResult> TRecordingFileChooser::Save(const TFileDialogOptions& options)
{
    return Next(true, options);
}

std::optional<TFileDialogResult> TRecordingFileChooser::Next(bool save, const TFileDialogOptions& options)
{
    // The call is logged before the queue is checked, so a cancelled choice still appears in
    // Calls.
    Calls.push_back({save, options});
    if (Answers.empty())
        return std::nullopt;
    std::optional<TFileDialogResult> answer = Answers.front();
    Answers.pop_front();
    return answer;
}

std::unique_ptr<QPrinter> TRecordingPrintSetup::ChoosePrinter(const std::string& jobTitle, const std::string& folder)
{
    JobTitles.push_back(jobTitle);
    Folders.push_back(folder);
    // An empty PdfPath stands for a cancelled print dialog, yet the title and folder have already
    // been recorded.
    if (PdfPath.empty())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(PdfPath));
    printer->setDocName(QString::fromStdString(jobTitle));
    return printer;
}

int TRecordingDialogs::Run(QDialog& dialog)
{
    Titles.push_back(dialog.windowTitle().toStdString());
    // Rejected is set first, so a script that neither accepts nor rejects the dialog leaves a
    // cancelled result.
    dialog.setResult(QDialog::Rejected);
    if (Scripts.empty())
        return QDialog::Rejected;
    const auto script = std::move(Scripts.front());
    Scripts.pop_front();
    // Shown without a loop of its own, so that focus and visibility behave
    // as for the user; a dialog the script left open is closed as by Esc.
    dialog.show();
    script(dialog);
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

bool TRecordingDesktop::OpenDocument(const std::string& pathOrAddress)
{
    OpenedDocuments.push_back(pathOrAddress);
    return Succeed;
}

bool TRecordingDesktop::StartProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> call{program};
    call.insert(call.end(), arguments.begin(), arguments.end());
    StartedPrograms.push_back(std::move(call));
    return Succeed;
}

std::optional<std::string> TMemorySettings::Read(const std::string& name)
{
    // Fail makes reads and writes alike fail, and a failed write is not counted in Writes.
    if (Fail)
        return std::nullopt;
    const auto found = Values.find(name);
    if (found == Values.end())
        return std::nullopt;
    return found->second;
}

bool TMemorySettings::Write(const std::string& name, const std::string& value)
{
    if (Fail)
        return false;
    Values[name] = value;
    ++Writes;
    return true;
}

} // namespace korva::widgets
