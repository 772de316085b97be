// The main window's document life cycle: start-up, new, open, save, save
// as, the save query, the recent files and settings, dropped files, closing.
#include <exception>

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "document_rules.h"
#include "file_text.h"
#include "main_window/main_form.h"
#include "ui_services.h"

namespace korva::app_widgets {

namespace {

// Settings key for the word processor's path. ReadSettings keeps a stored value only if it exists
// and is not empty, so an empty entry leaves wordProcessorPath_ as it was.
constexpr const char* kWordProcessorSetting = "Word Processor";

// The local files among the dropped addresses, in order.
QStringList LocalFiles(const QMimeData* data)
{
    // Addresses that are not local files are skipped, so a drop of only such addresses gives an
    // empty list, which dragEnterEvent and dropEvent both refuse.
    QStringList files;
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}

// The folder of the file becomes the current folder.
void EnterFolderOf(const std::string& path)
{
    // absolutePath() of the file's info is its folder; a relative path is resolved against the
    // present current folder before that folder changes.
    QDir::setCurrent(QFileInfo(QString::fromStdString(path)).absolutePath());
}

} // namespace

void TMainForm::ReadSettings()
{
    widgets::ISettings& settings = *widgets::Ui().Settings;
    if (std::optional<std::string> path = settings.Read(kWordProcessorSetting); path && !path->empty())
        wordProcessorPath_ = *path;
    // The recent files list reads each name it asks for through the same settings store.
    recentFiles_.Load([&](const std::string& name) { return settings.Read(name); });
}

void TMainForm::UpdateRegistry()
{
    widgets::ISettings& settings = *widgets::Ui().Settings;
    settings.Write(kWordProcessorSetting, wordProcessorPath_);
    recentFiles_.Save([&](const std::string& name, const std::string& value) { return settings.Write(name, value); });
}

void TMainForm::UpdatePrevFile(const std::string& path)
{
    // The settings are written only when UpdatePrevFile returns true.
    if (recentFiles_.UpdatePrevFile(path))
        UpdateRegistry();
}

void TMainForm::FormShow(const std::optional<std::string>& commandLineArgument)
{
    // Settings are read before any project opens, so the recent files list is loaded before
    // OpenFileName adds the opened file to it and writes the list back.
    ReadSettings();
    if (commandLineArgument)
        if (const std::optional<std::string> project = app::CommandLineProject(*commandLineArgument))
            OpenFileName(*project, *app::LayoutOfProjectName(*project));
    // Runs with or without a project on the command line, so caption, controls and plot menu are
    // set up at start-up either way.
    AfterOpen();
}

void TMainForm::SetModified(bool value)
{
    session_->SetModified(value);
}

bool TMainForm::IsModified()
{
    // Unsaved work is either a change recorded by the session or an edit held in the tables;
    // either one brings up the save query.
    return session_->Modified() || Tables().GetChanged();
}

// What every way of opening or starting a project ends with.
void TMainForm::AfterOpen()
{
    VisibleOffshoreColumns();
    SetCaption();
    UpdatePileShapeControls();
    CheckSpeedButtons();
    GraphicsMenuClick();
}

void TMainForm::FileNewClick()
{
    // An active input dialog that does not give up the activation, or a cancelled save query,
    // keeps the present project.
    if (!DeactivateActiveChild() || !SaveChangesQuery())
        return;
    session_->NewProject();
    // The new project has no results; an empty note also hides the status bar.
    plotLoaded_ = false;
    SetPlotsNote({});
    AfterOpen();
}

void TMainForm::FileOpenClick()
{
    if (!DeactivateActiveChild())
        return;
    if (SaveChangesQuery()) {
        widgets::TFileDialogOptions options;
        options.Title = "Open";
        options.Filters = {"KORVA 2015(*.kv7d)", "KORVA 2014(*.kv6d)", "KORVA Plus 5(*.kvd)", "All Files(*.*)"};
        options.FileMustExist = true;
        options.DefaultExtension = app::kProjectExtension;
        options.InitialDir = app::ProjectFolder(Project().FileName);
        // The index of the chosen filter is passed on as the file layout, so the order of Filters
        // decides how a file is read.
        if (const std::optional<widgets::TFileDialogResult> chosen = widgets::Ui().Files->Open(options))
            OpenFileName(chosen->FileName, chosen->FilterIndex);
    }
    // The settings are written and AfterOpen runs even when the query or the dialog was cancelled.
    UpdateRegistry();
    AfterOpen();
}

void TMainForm::OpenFileName(const std::string& path, int version)
{
    // The session gets the absolute path, and the same string is compared with Project().FileName
    // below, so both sides have one form.
    const std::string absolute = QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
    EnterFolderOf(absolute);
    try {
        session_->OpenProject(absolute, version);
    } catch (const std::exception& e) {
        // What was read cannot be trusted: the program goes on with a new project.
        widgets::Ui().Messages->Information(e.what());
        session_->NewProject();
    }
    SetCaption();
    // A project that could not be read completely is untitled: the results
    // beside the file are not its results.
    if (Project().FileName == absolute) {
        // Only a project that kept the opened name reads the plot results beside its file.
        ReadPlotsAtOpen();
    } else {
        plotLoaded_ = false;
        SetPlotsNote({});
    }
    CheckSpeedButtons();
    // The file opened, read or not: once mended it can be opened again.
    UpdatePrevFile(absolute);
}

void TMainForm::OpenRecentFile(int index)
{
    if (index < 0 || index >= recentFiles_.Count() || !DeactivateActiveChild())
        return;
    // The path is copied out of the list before the save query, which may save the project and
    // write the settings.
    const std::string path = recentFiles_[index];
    if (!SaveChangesQuery())
        return;
    // A name from which no layout follows is not opened; AfterOpen still refreshes the window.
    if (const std::optional<int> version = app::LayoutOfProjectName(path))
        OpenFileName(path, *version);
    AfterOpen();
}

void TMainForm::OpenDroppedFiles(const QStringList& paths)
{
    if (paths.isEmpty() || !DeactivateActiveChild() || !SaveChangesQuery())
        return;
    // Of several dropped files only the first is opened.
    const std::string path = paths.front().toStdString();
    // The folder is entered even when the name gives no layout and nothing is opened.
    EnterFolderOf(path);
    if (const std::optional<int> version = app::LayoutOfProjectName(path))
        OpenFileName(path, *version);
    AfterOpen();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (!LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event)
{
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // The save query and the messages of the opening wait until the drop
    // is over, so that the program that dragged is not held up.
    QTimer::singleShot(0, this, [this, files] { OpenDroppedFiles(files); });
}

bool TMainForm::FileSaveClick()
{
    return DeactivateActiveChild() && SaveFile(false);
}

bool TMainForm::FileSaveAsClick()
{
    return DeactivateActiveChild() && SaveAs(false);
}

bool TMainForm::SaveFile(bool duringRun)
{
    // NeedsSaveAs decides whether the name must first be chosen in the dialog; otherwise the
    // project is written under its present name.
    return app::NeedsSaveAs(Project().FileName) ? SaveAs(duringRun) : WriteProject(duringRun);
}

bool TMainForm::SaveAs(bool duringRun)
{
    const std::string& current = Project().FileName;
    widgets::TFileDialogOptions options;
    options.Title = app::SaveAsTitle(current);
    options.Filters = {"KORVA 2015(*.kv7d)", "All files (*.*)"};
    options.FileName = app::SaveAsFileName(current);
    options.InitialDir = app::ProjectFolder(current);
    options.DefaultExtension = app::kProjectExtension;
    options.OverwritePrompt = true;
    bool saved = false;
    if (const std::optional<widgets::TFileDialogResult> chosen = widgets::Ui().Files->Save(options)) {
        // The name changes before the write, so a failed write still leaves the project under the
        // chosen name.
        Project().FileName = chosen->FileName;
        SetCaption();
        saved = WriteProject(duringRun);
        UpdateRegistry();
    }
    CheckSpeedButtons();
    // Child windows are closed after the dialog whether or not anything was saved.
    CloseChildWindows();
    return saved;
}

bool TMainForm::WriteProject(bool duringRun)
{
    try {
        Project().SaveToFile();
        return true;
    } catch (const std::exception& e) {
        // During a run the message starts with a line saying that the failure happened while
        // saving.
        widgets::Ui().Messages->Information(duringRun ? std::string("An error occured during saving\r") + e.what()
                                                      : std::string(e.what()));
        return false;
    }
}

bool TMainForm::SaveChangesQuery()
{
    if (!IsModified())
        return true;
    // Yes goes on only if the save succeeds; any other answer than Yes or No stops the action.
    switch (widgets::Ui().Messages->YesNoCancel("Do you want to save any changes?")) {
    case widgets::TMessageAnswer::No:
        return true;
    case widgets::TMessageAnswer::Yes:
        return SaveFile(false);
    default:
        return false;
    }
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the main window open.
    if (!DeactivateActiveChild() || !SaveChangesQuery()) {
        event->ignore();
        return;
    }
    UpdateRegistry();
    // A child window that refuses to close has its input dialog discarded, so nothing is stored
    // into the project that is going.
    CloseChildWindows();
    event->accept();
}

} // namespace korva::app_widgets
