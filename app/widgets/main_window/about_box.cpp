/*
 * Builds a modal dialog with the program's name, version, description and two clickable contact
 * lines. The version label starts empty and is filled in each time the dialog is shown, so
 * VersionText returns an empty string until the first showing. Each contact label forwards its
 * link activation to Label4Click or Label6Click, which hand a fixed mail address (with a mailto:
 * prefix) or a fixed web address to the desktop.
 */
#include "main_window/about_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "program_version.h"
#include "ui_services.h"

namespace korva::app_widgets {

namespace {

constexpr const char* kSupportAddress = "support@varnek.com";
constexpr const char* kWebAddress = "https://www.varnek.com";

// A line that acts as a link: a click hands it to the desktop.
QLabel* LinkLabel(const QString& text, QWidget* parent)
{
    // The href is only a placeholder that makes the label emit linkActivated. The handlers ignore
    // the link target and open their own fixed address. The caption is HTML-escaped because the
    // label renders rich text.
    auto* label = new QLabel(QString("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), parent);
    // Keyboard access lets the link be reached with Tab and activated with Enter, as well as
    // clicked.
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("About KORVA");
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    auto* product = new QLabel("KORVA", this);
    QFont productFont = product->font();
    productFont.setPointSize(productFont.pointSize() * 2);
    productFont.setBold(true);
    product->setFont(productFont);
    // Kept as a member because showEvent sets its text at every showing.
    version_ = new QLabel(this);
    auto* description = new QLabel("A program for analyzing the axial capacity and short-term settlement of driven "
                                   "piles under axial loading.",
                                   this);
    description->setWordWrap(true);
    auto* maker = new QLabel("Varnek\nTechnical support:", this);
    QLabel* mail = LinkLabel(kSupportAddress, this);
    QLabel* web = LinkLabel(kWebAddress, this);
    // The lambdas drop the link string that linkActivated passes, since the handlers take no
    // argument.
    connect(mail, &QLabel::linkActivated, this, [this] { Label4Click(); });
    connect(web, &QLabel::linkActivated, this, [this] { Label6Click(); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // As the default button, OK responds to Enter, and accepted closes the dialog through accept.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* heading = new QHBoxLayout;
    heading->addWidget(icon);
    auto* names = new QVBoxLayout;
    names->addWidget(product);
    names->addWidget(version_);
    heading->addLayout(names, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(description);
    layout->addSpacing(8);
    layout->addWidget(maker);
    layout->addWidget(mail);
    layout->addWidget(web);
    layout->addWidget(buttons);
    // The dialog takes the layout's size hint and cannot be resized. Its width comes from the
    // wrapped description, which is at least 320 pixels wide.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    description->setMinimumWidth(320);
}

QString TAboutBox::VersionText() const
{
    return version_->text();
}

void TAboutBox::showEvent(QShowEvent* event)
{
    // Read at showing time, not at construction; the edition suffix is fixed text.
    version_->setText(QString::fromStdString("Version " + app::GetVersion() + " - Offshore"));
    QDialog::showEvent(event);
}

void TAboutBox::Label4Click()
{
    // The mailto: prefix makes the desktop open a mail program rather than a browser.
    widgets::OpenWithDesktop(std::string("mailto:") + kSupportAddress);
}

void TAboutBox::Label6Click()
{
    widgets::OpenWithDesktop(kWebAddress);
}

} // namespace korva::app_widgets
