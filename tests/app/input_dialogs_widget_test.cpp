// The pile material, computation methods, pile property and option dialogs
// in the main window, driven offscreen as a user drives them: load from the
// project, type, Tab, click, leave the dialog, and what the project holds.
#include <functional>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "data_edit.h"
#include "dialogs/methods_dialog.h"
#include "dialogs/option_dialogs.h"
#include "dialogs/pile_material_dialog.h"
#include "dialogs/pile_property_dialogs.h"
#include "main_form_fixture.h"
#include "table_form.h"
#include "views/elevation_view.h"

namespace korva::test {
namespace {

using app_widgets::IFieldDialog;
using app_widgets::TFieldControl;
using Strings = std::vector<std::string>;

// Builds on the main-window fixture with helpers that find a dialog's controls by field name
// through its Fields() lookup. The helpers drive those controls with real focus changes, key
// clicks and mouse clicks, so each test takes the same event path a user's input would.
struct DialogFixture : MainFormFixture {
    DialogFixture()
    {
        // The main window is activated and awaited before any test runs, so the focus moves and
        // Tab presses that the tests check happen in an active window.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    app::TProgramData& Project() { return form->Project(); }

    // Shows the child of that kind and runs the event loop so its activation settles, then casts
    // it to the field interface. A child that is not a field dialog gives null and a recorded
    // failure rather than an exception, so callers that use the result go on to assert on it.
    IFieldDialog* Open(TChildKind kind)
    {
        QWidget* window = form->ShowChild(kind);
        ProcessEvents();
        auto* dialog = dynamic_cast<IFieldDialog*>(window);
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // Throws on an unknown field name, so a misspelt name ends the test with an error instead of a
    // null dereference.
    static const TFieldControl& Field(IFieldDialog* dialog, const std::string& name)
    {
        const TFieldControl* control = dialog->Fields().Find(name);
        if (!control)
            throw std::runtime_error("no control for " + name);
        return *control;
    }
    // Reads the text the control displays through ShownText, whatever kind of control it is; radio
    // groups report the checked id as a number in text.
    static std::string Shown(IFieldDialog* dialog, const std::string& name)
    {
        return app_widgets::ShownText(Field(dialog, name));
    }
    static bool Enabled(IFieldDialog* dialog, const std::string& name)
    {
        return app_widgets::ShownEnabled(Field(dialog, name));
    }
    // Types into the field as a user would, without leaving it.
    static QWidget* TypeOnly(IFieldDialog* dialog, const std::string& name, const char* text)
    {
        // Focus is given and the events processed before typing, so the dialog sees the field
        // entered, as it would after a click.
        QWidget* field = Field(dialog, name).Control;
        field->setFocus(Qt::MouseFocusReason);
        ProcessEvents();
        // Line edits and plain text edits are emptied first so the typed text replaces the old
        // value; other controls receive the keys on top of what they hold.
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->clear();
        if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
            memo->clear();
        QTest::keyClicks(field, text);
        return field;
    }
    // Types and leaves the field with Tab.
    static QWidget* Type(IFieldDialog* dialog, const std::string& name, const char* text)
    {
        QWidget* field = TypeOnly(dialog, name, text);
        // Leaving by Tab is when the field checks and converts its entry. Running the event loop
        // afterwards lets a refused entry's message and return of focus happen before the caller
        // looks.
        QTest::keyClick(field, Qt::Key_Tab);
        ProcessEvents();
        return field;
    }
    // For a field with a button group, value is the id of the button to click; for any other field
    // the control itself is clicked and value is unused.
    static void Click(IFieldDialog* dialog, const std::string& name, int value)
    {
        const TFieldControl& control = Field(dialog, name);
        QAbstractButton* button = control.Choices ? control.Choices->button(value)
                                                  : qobject_cast<QAbstractButton*>(control.Control);
        ASSERT_NE(button, nullptr) << name;
        // The click point stays near the left edge at half height, which lies inside the button
        // whatever its width.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(4, button->height() / 2));
        ProcessEvents();
    }
    // Tests compare this with WindowOf to see whether leaving a dialog was refused: a refused
    // leave keeps the dialog's subwindow active.
    QMdiSubWindow* Active() const { return form->MdiArea()->activeSubWindow(); }
    // Maps a dialog to its MDI subwindow through TInputDialog, so the tests can check its
    // activation and position.
    static QMdiSubWindow* WindowOf(IFieldDialog* dialog)
    {
        return dynamic_cast<app_widgets::TInputDialog*>(dialog)->SubWindow();
    }
};

// ---------------------------------------------------------------------------
// The protocol every dialog follows.

TEST(InputDialogs, EachStoresWhenLeftAndAnInvalidEntryStoresNothing)
{
    // One row per dialog. Each row holds an optional setup step run on the project before opening,
    // the field to type into, a valid entry, a getter for the project member that field stores to,
    // and the value that entry must store.
    struct Case {
        const char* name;
        TChildKind kind;
        void (*prepare)(app::TProgramData&);
        const char* field;
        const char* typed;
        std::function<components::Extended(const app::TProgramData&)> stored;
        components::Extended expected;
    };
    // The entries are expressions: "29e6" must evaluate to 29000000 and "2*12" to 24. The methods
    // row sets load direction 1 first, since the tension reduction field is enabled only then. The
    // noncircular row makes the pile an H-pile without a circular section.
    const Case cases[] = {
        {"material", TChildKind::Material, nullptr, "ElasticModulus", "29e6",
         [](const app::TProgramData& p) { return p.ElasticModulus; }, 29000000},
        {"methods", TChildKind::Methods, [](app::TProgramData& p) { p.LoadDirection = 1; }, "TensionReduction", "0.5",
         [](const app::TProgramData& p) { return p.TensionReduction; }, 0.5L},
        {"circular", TChildKind::CircularSection, nullptr, "OuterDiameter", "2*12",
         [](const app::TProgramData& p) { return p.OuterDiameter; }, 24},
        {"noncircular", TChildKind::NoncircularSection,
         [](app::TProgramData& p) {
             p.PileType = app::ptHPile;
             p.CircularSection = 0;
         },
         "Perimeter", "56", [](const app::TProgramData& p) { return p.Perimeter; }, 56},
        {"options", TChildKind::Options, nullptr, "IncrementLength", "0.5",
         [](const app::TProgramData& p) { return p.IncrementLength; }, 0.5L},
    };
    // Each case builds its own fixture, so no dialog or project state carries over. The message
    // record is cleared first because it is reached through Recorded() rather than through the
    // fixture.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorded().Messages.Shown.clear();
        DialogFixture f;
        if (c.prepare)
            c.prepare(f.Project());
        // The main window is told of any pile shape set by prepare before the dialog is opened.
        f.form->UpdatePileShapeControls();
        IFieldDialog* dialog = f.Open(c.kind);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(f.form->IsModified()); // opening changes nothing

        // An invalid entry, then the dialog is left: one message, the dialog
        // stays active and nothing is stored.
        f.TypeOnly(dialog, c.field, "1+");
        // DeactivateActiveChild returns false when the active dialog refuses to be left.
        EXPECT_FALSE(f.form->DeactivateActiveChild());
        ProcessEvents();
        EXPECT_EQ(f.Messages(), Strings{"Entry could not be evaluated:\ninvalid expression"});
        EXPECT_EQ(f.Active(), f.WindowOf(dialog));
        // The stored value must still differ from the expected one. This shows that the valid
        // entry below is what changes it.
        EXPECT_NE(c.stored(f.Project()), c.expected);

        // Type leaves the field with Tab, so the entry is checked there. The value reaches the
        // project only when the dialog itself is left on the next line.
        f.Type(dialog, c.field, c.typed);
        EXPECT_TRUE(f.form->DeactivateActiveChild());
        EXPECT_EQ(c.stored(f.Project()), c.expected);
        EXPECT_TRUE(f.form->IsModified());
        // Still exactly one message, from the earlier refusal; the valid entry and the successful
        // leave add none.
        EXPECT_EQ(f.Messages().size(), 1u);
    }
}

TEST(InputDialogs, AFieldLeftShowsWhatTheStoreKeeps)
{
    // A store that repairs a value (the increment below 0.000001 is 1, the
    // print interval a whole number, halves to even) has the field show the
    // value it will keep, not the one typed, as soon as the field is left
    // (Tab, the dialog still active and nothing stored yet), and after the
    // dialog is left; returning shows it too.
    struct Case {
        // The field typed into, the text typed, and the text the field must show once it is left.
        const char* field;
        const char* typed;
        const char* shown;
    };
    // -1, 1E-7 and -0.8476 all fall below 0.000001 and show 1. 0.0000011 is above that bound and
    // is kept, shown as 1.1E-6. For PrintEvery, 2.5 goes down to 2 and 3.5 up to 4, each half
    // going to the even neighbour. 2*0.25 is evaluated and shown as 0.5.
    for (const Case& c : {Case{"IncrementLength", "-1", "1"}, Case{"IncrementLength", "1E-7", "1"},
                          Case{"IncrementLength", "-0.8476", "1"}, Case{"IncrementLength", "0.0000011", "1.1E-6"},
                          Case{"PrintEvery", "2.5", "2"}, Case{"PrintEvery", "3.5", "4"},
                          Case{"IncrementLength", "2*0.25", "0.5"}}) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        DialogFixture f;
        IFieldDialog* options = f.Open(TChildKind::Options);
        // The stored values are captured before typing. The checks after the Tab use them to show
        // that leaving the field alone writes nothing to the project.
        const Extended increment = f.Project().IncrementLength;
        const std::int32_t every = f.Project().PrintEvery;
        f.Type(options, c.field, c.typed);
        EXPECT_EQ(f.Active(), f.WindowOf(options));
        EXPECT_EQ(f.Shown(options, c.field), c.shown);
        EXPECT_EQ(f.Project().IncrementLength, increment);
        EXPECT_EQ(f.Project().PrintEvery, every);
        IFieldDialog* title = f.Open(TChildKind::Title); // the options are left
        ASSERT_NE(title, nullptr);
        // Once the options dialog is no longer active, the field still shows the repaired value
        // rather than the typed one.
        EXPECT_EQ(f.Shown(options, c.field), c.shown);
        EXPECT_TRUE(f.Messages().empty());
        // The options are shown again and read through the same pointer as before, and the field
        // must still show the repaired value.
        f.form->ShowChild(TChildKind::Options);
        ProcessEvents();
        EXPECT_EQ(f.Shown(options, c.field), c.shown);
    }
    // The same when the main window commits before a menu, a save or a run.
    DialogFixture f;
    IFieldDialog* options = f.Open(TChildKind::Options);
    f.Type(options, "IncrementLength", "-1");
    // Here one call both stores the repaired 1 and leaves the field showing it.
    EXPECT_TRUE(f.form->DeactivateActiveChild());
    EXPECT_EQ(f.Project().IncrementLength, 1);
    EXPECT_EQ(f.Shown(options, "IncrementLength"), "1");
}

TEST(InputDialogs, LeavingRightAfterARefusedTabShowsNoSecondMessage)
{
    // No events are processed between the refused Tab and the leave, so the refusal's return of
    // focus is still pending when the dialog is left. Together they must yield a single message.
    DialogFixture f;
    IFieldDialog* d = f.Open(TChildKind::Material);
    QWidget* field = f.TypeOnly(d, "ElasticModulus", "abc");
    QTest::keyClick(field, Qt::Key_Tab); // refused: the focus comes back through the event loop
    // Leaving is refused while the field holds text that cannot be evaluated.
    EXPECT_FALSE(f.form->DeactivateActiveChild());
    ProcessEvents();
    EXPECT_EQ(f.Messages(), Strings{"Entry could not be evaluated:\ninvalid character(s) in expression"});
    EXPECT_TRUE(field->hasFocus());
    // The modulus keeps the zero that the fresh project starts with.
    EXPECT_EQ(f.Project().ElasticModulus, 0);
}

TEST(InputDialogs, OpeningOrReactivatingNeverClearsTheModifiedState)
{
    // The project is marked modified before six dialogs are opened and the previous subwindow
    // reactivated. None of these steps may clear the flag.
    DialogFixture f;
    f.form->SetModified(true);
    for (TChildKind kind : {TChildKind::Material, TChildKind::Methods, TChildKind::CircularSection,
                            TChildKind::Options, TChildKind::Title, TChildKind::TzPrint})
        f.Open(kind);
    f.form->MdiArea()->activatePreviousSubWindow();
    ProcessEvents();
    EXPECT_TRUE(f.form->IsModified());
}

TEST(InputDialogs, AUnitSwitchReloadsEveryOpenDialog)
{
    DialogFixture f;
    // Round English values chosen so the conversion is exact to read: with 1 ft = 0.3048 m, 10
    // becomes 3.048 and 100 becomes 30.48.
    f.Project().IncrementLength = 10;
    f.Project().PileLength = 100;
    IFieldDialog* options = f.Open(TChildKind::Options);
    IFieldDialog* circular = f.Open(TChildKind::CircularSection);
    f.form->Actions().SiUnits->trigger();
    ProcessEvents();
    EXPECT_EQ(f.Shown(options, "IncrementLength"), "3.048");
    EXPECT_EQ(f.Shown(circular, "PileLength"), "30.48");
    auto* increment = dynamic_cast<widgets::TDataEdit*>(f.Field(options, "IncrementLength").Control);
    // The field's label is rebuilt with the new unit as well as its value.
    EXPECT_EQ(increment->EditLabel()->text(), "Length of each computation &increment  (m)");
    // Leaving the dialogs stores the converted values, not the old ones, and
    // keeps them whole: a value not edited is stored as the field was given it.
    f.form->MdiArea()->setActiveSubWindow(f.WindowOf(options));
    ProcessEvents();
    // Making the options active had already left the circular dialog, which stored the pile
    // length. Leaving the options now stores the increment.
    EXPECT_TRUE(f.form->DeactivateActiveChild());
    // The expected values are the exact long double products, not numbers parsed back from the
    // shown text "3.048" and "30.48".
    EXPECT_EQ(f.Project().IncrementLength, 10 * 0.3048L);
    EXPECT_EQ(f.Project().PileLength, 100 * 0.3048L);
    // Back in English units the fields show the round values again.
    f.form->Actions().EnglishUnits->trigger();
    ProcessEvents();
    // Converting back gives exactly 10 and 100 in the fields, and the stored pile length returns
    // to 100, so the round trip loses nothing.
    EXPECT_EQ(f.Shown(options, "IncrementLength"), "10");
    EXPECT_EQ(f.Shown(circular, "PileLength"), "100");
    EXPECT_EQ(f.Project().PileLength, 100);
}

// ---------------------------------------------------------------------------
// Pile material

TEST(MaterialDialog, ComputedAreaBySection)
{
    // units is passed to SetUnits: 1 gives inches and 2 gives millimetres. type and circular set
    // the pile shape; od, id and tipArea are the section inputs.
    struct Case {
        const char* name;
        int units;
        int type;
        int circular;
        components::Extended od, id, tipArea;
        const char* shown;
    };
    // The precast row shows 0.19635, which is π/4 × 0.5², the 500 mm diameter taken in metres with
    // no hole. The H-pile is not circular, so its given tip area of 15.5 is shown as the area.
    const Case cases[] = {
        {"steel 24/23 in", 1, app::ptSteelPipe, 1, 24, 23, 0, "36.9138"},
        {"precast circular 500 mm", 2, app::ptPrecastConcrete, 1, 500, 0, 0, "0.19635"},
        {"H-pile", 1, app::ptHPile, 0, 24, 23, 15.5L, "15.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogFixture f;
        app::TProgramData& p = f.Project();
        p.SetUnits(c.units);
        p.PileType = c.type;
        p.CircularSection = static_cast<std::uint8_t>(c.circular);
        p.OuterDiameter = c.od;
        p.InnerDiameter = c.id;
        p.TipArea = c.tipArea;
        IFieldDialog* d = f.Open(TChildKind::Material);
        EXPECT_EQ(f.Shown(d, "SectionArea.Computed"), c.shown);
        // The computed area is only displayed; the field is never enabled for input.
        EXPECT_FALSE(f.Enabled(d, "SectionArea.Computed"));
    }
}

TEST(MaterialDialog, EnablingByPileType)
{
    // angle is whether the taper angle is enabled. steelEnds covers the closed-ended choice for
    // steel. precastShape covers both the circular-section choice and the precast closed-ended
    // choice.
    struct Case {
        const char* name;
        int type;
        int closed;
        bool angle, steelEnds, precastShape;
    };
    const Case cases[] = {
        {"timber", app::ptTimber, 0, true, false, false},
        {"closed steel", app::ptSteelPipe, 1, false, true, false},
        {"open steel", app::ptSteelPipe, 0, false, true, false},
        {"precast", app::ptPrecastConcrete, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogFixture f;
        // FHWA is selected in every case because the taper angle also needs it (next test), so the
        // angle's state here depends on the pile type alone.
        f.Project().MethodSelected[app::pmFhwa] = 1;
        f.Project().PileType = c.type;
        f.Project().ClosedEnded = static_cast<std::uint8_t>(c.closed);
        IFieldDialog* d = f.Open(TChildKind::Material);
        EXPECT_EQ(f.Shown(d, "PileType"), std::to_string(c.type));
        EXPECT_EQ(f.Enabled(d, "TaperAngle"), c.angle);
        EXPECT_EQ(f.Enabled(d, "ClosedEnded"), c.steelEnds);
        EXPECT_EQ(f.Shown(d, "ClosedEnded"), std::to_string(c.closed));
        EXPECT_EQ(f.Enabled(d, "CircularSection"), c.precastShape);
        EXPECT_EQ(f.Enabled(d, "ClosedEnded.Precast"), c.precastShape);
        // Under the project's starting section-area mode, neither the typed area nor the section
        // data button is enabled. Mode 1 enables the first and mode 2 the second, as later tests
        // show.
        EXPECT_FALSE(f.Enabled(d, "SectionArea"));
        EXPECT_FALSE(f.Enabled(d, "Sectionaldata"));
    }
}

TEST(MaterialDialog, RadioClickMarksModifiedAndTheTaperNeedsFhwa)
{
    DialogFixture f;
    f.Project().PileType = app::ptTimber;
    // A timber pile with a 1.5 taper but FHWA off: the angle field is disabled and shows 0, and
    // leaving the dialog stores that 0 over the 1.5.
    f.Project().TaperAngle = 1.5L;
    f.Project().MethodSelected[app::pmFhwa] = 0;
    IFieldDialog* d = f.Open(TChildKind::Material);
    EXPECT_FALSE(f.Enabled(d, "TaperAngle"));
    EXPECT_EQ(f.Shown(d, "TaperAngle"), "0");
    EXPECT_FALSE(f.form->IsModified());
    // The radio click counts as an edit by itself and marks the project modified before anything
    // is stored.
    f.Click(d, "SectionAreaMode", 1);
    EXPECT_TRUE(f.form->IsModified());
    EXPECT_TRUE(f.Enabled(d, "SectionArea"));
    f.Type(d, "SectionArea", "40");
    EXPECT_TRUE(f.form->DeactivateActiveChild());
    EXPECT_EQ(f.Project().TaperAngle, 0);
    EXPECT_EQ(f.Project().SectionAreaMode, 1);
    EXPECT_EQ(f.Project().SectionArea, 40);
}

TEST(MaterialDialog, CloseWantsAModulusAboveZero)
{
    DialogFixture f;
    IFieldDialog* d = f.Open(TChildKind::Material);
    auto* material = dynamic_cast<app_widgets::TfrmMaterial*>(d);
    // With the fresh project's modulus of zero, the close is refused with one warning; the dialog
    // stays open and the focus goes to the modulus field.
    material->CloseClick();
    ProcessEvents();
    ASSERT_EQ(Recorded().Messages.Shown.size(), 1u);
    EXPECT_EQ(Recorded().Messages.Shown[0].Kind, widgets::TMessageKind::Warning);
    EXPECT_EQ(f.Messages(), Strings{"Modulus of Elasticity should be greater than zero.\nPlease check"});
    EXPECT_NE(f.form->Child(TChildKind::Material), nullptr);
    EXPECT_TRUE(f.Field(d, "ElasticModulus").Control->hasFocus());

    f.Type(d, "ElasticModulus", "29000000");
    material->CloseClick();
    ProcessEvents();
    // A positive modulus lets the close go through: the child is gone and the typed value has been
    // stored on the way out.
    EXPECT_EQ(f.form->Child(TChildKind::Material), nullptr);
    EXPECT_EQ(f.Project().ElasticModulus, 29000000);
}

TEST(MaterialDialog, ChangingTheShapeClosesThePropertiesOfTheOtherShape)
{
    DialogFixture f;
    // The circular-section dialog is opened first so that the material dialog's change of shape
    // has an open dialog to close.
    f.Open(TChildKind::CircularSection);
    IFieldDialog* d = f.Open(TChildKind::Material);
    f.Click(d, "PileType", app::ptHPile);
    EXPECT_TRUE(f.form->DeactivateActiveChild());
    ProcessEvents();
    // Choosing an H-pile and leaving clears CircularSection, closes the circular dialog and
    // enables the action for the noncircular one.
    EXPECT_EQ(f.Project().CircularSection, 0);
    EXPECT_EQ(f.form->Child(TChildKind::CircularSection), nullptr);
    EXPECT_TRUE(f.form->Actions().Children[static_cast<int>(TChildKind::NoncircularSection)]->isEnabled());
}

// ---------------------------------------------------------------------------
// Computation methods

TEST(MethodsDialog, TheLoadTransferMethodIsAlwaysChecked)
{
    DialogFixture f;
    IFieldDialog* d = f.Open(TChildKind::Methods);
    auto* methods = dynamic_cast<app_widgets::TfrmWaterDepth*>(d);
    // The load transfer choice is clicked on page 0 and the method boxes are read on page 1.
    // isVisible is true only for widgets on the page shown, so the page is switched before the
    // marks are checked.
    methods->Pages()->setCurrentIndex(0);
    f.Click(d, "LoadTransferMethod", app::pmRevisedLambda);
    EXPECT_TRUE(f.form->IsModified());
    methods->Pages()->setCurrentIndex(1);
    ProcessEvents();
    EXPECT_EQ(f.Shown(d, "MethodSelected[3]"), "1");
    // Of methods 1 to 9, exactly one mark is visible: the one beside the chosen load transfer
    // method.
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(methods->LoadTransferMark(k)->isVisible(), k == app::pmRevisedLambda) << k;

    // Unchecking it or clearing the selections keeps it.
    f.Click(d, "MethodSelected[3]", 0);
    EXPECT_EQ(f.Shown(d, "MethodSelected[3]"), "1");
    // Selecting all and then clearing leaves only box 3, the load transfer method, checked.
    methods->SelectAllClick();
    methods->ClearSelectionsClick();
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(f.Shown(d, "MethodSelected[" + std::to_string(k) + "]"), k == 3 ? "1" : "0") << k;

    // A taper angle is set on the project directly. Since FHWA is not among the selections,
    // leaving the dialog resets it to 0.
    f.Project().TaperAngle = 1;
    EXPECT_TRUE(f.form->DeactivateActiveChild());
    EXPECT_EQ(f.Project().LoadTransferMethod, app::pmRevisedLambda);
    // Eleven entries, with only index 3 set, which is the box for the revised lambda method chosen
    // above.
    EXPECT_EQ(f.Project().MethodSelected, (std::array<std::int32_t, 11>{0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(f.Project().TaperAngle, 0); // FHWA is not computed
}

TEST(MethodsDialog, CompressionStoresAReductionOfOne)
{
    DialogFixture f;
    f.Project().LoadDirection = 1;
    // A tension load with a reduction of 0.6: the field is enabled and shows it. Switching to
    // compression disables the field, and leaving stores 1.0 whatever the field held.
    f.Project().TensionReduction = 0.6L;
    IFieldDialog* d = f.Open(TChildKind::Methods);
    dynamic_cast<app_widgets::TfrmWaterDepth*>(d)->Pages()->setCurrentIndex(1);
    ProcessEvents();
    EXPECT_TRUE(f.Enabled(d, "TensionReduction"));
    EXPECT_EQ(f.Shown(d, "TensionReduction"), "0.6");
    f.Click(d, "LoadDirection", 0);
    EXPECT_FALSE(f.Enabled(d, "TensionReduction"));
    EXPECT_TRUE(f.form->DeactivateActiveChild());
    EXPECT_EQ(f.Project().LoadDirection, 0);
    EXPECT_EQ(f.Project().TensionReduction, 1.0L);
}

TEST(MethodsDialog, ReductionAboveItsBoundIsRefused)
{
    DialogFixture f;
    f.Project().LoadDirection = 1;
    IFieldDialog* d = f.Open(TChildKind::Methods);
    dynamic_cast<app_widgets::TfrmWaterDepth*>(d)->Pages()->setCurrentIndex(1);
    ProcessEvents();
    // 20 exceeds the bound of 10: the field reports the bound, shows 10 and keeps the focus. The
    // project keeps its reduction of 1.0.
    f.Type(d, "TensionReduction", "20");
    EXPECT_EQ(f.Messages(), Strings{"Entry must be less than or equal to 10"});
    EXPECT_EQ(f.Shown(d, "TensionReduction"), "10");
    EXPECT_TRUE(f.Field(d, "TensionReduction").Control->hasFocus());
    EXPECT_EQ(f.Project().TensionReduction, 1.0L);
}

TEST(MethodsDialog, UserLoadTransferShowsTheUserColumns)
{
    DialogFixture f;
    IFieldDialog* d = f.Open(TChildKind::Methods);
    f.Click(d, "LoadTransferMethod", app::pmUserSpecified);
    EXPECT_TRUE(f.form->DeactivateActiveChild());
    // True only when both columns 6 and 7 of a table are visible. These are checked in the first
    // layer's property sub-table and in the separate sand and clay tables.
    const auto shown = [](const components::TGridTable& t) { return t.GetColumn(6).Visible && t.GetColumn(7).Visible; };
    EXPECT_TRUE(shown(f.form->Tables().D.Cell(app::layer_col::Properties, 0).GetAsTable()));
    EXPECT_TRUE(shown(f.form->Tables().tblDataSand));
    EXPECT_TRUE(shown(f.form->Tables().tblDataClay));

    f.form->MdiArea()->setActiveSubWindow(f.WindowOf(d));
    ProcessEvents();
    // Going back to API and leaving hides the user columns again.
    f.Click(d, "LoadTransferMethod", app::pmApi);
    EXPECT_TRUE(f.form->DeactivateActiveChild());
    EXPECT_FALSE(shown(f.form->Tables().tblDataSand));
}

TEST(MethodsDialog, SiltBecomesSandUnlessUsaceIsAlone)
{
    DialogFixture f;
    ProjectHost values;
    // A single silt layer whose two property rows start 105, 28, 17, 0.9 and 108, 29, 21, 0.95.
    // The checks below find these numbers as the sand's effective unit weight, friction angle,
    // blow count and Ko.
    SetLayers(f.form->Tables(), {{app::kSilt, 30, 0, 0, 1, 1, {105, 28, 17, 0.9L, 800, 0, 0, 0},
                                  {108, 29, 21, 0.95L, 900, 0, 0, 0}}});
    // Only index 2 is selected, and USACE is also the load transfer method, so leaving changes
    // nothing: the layer stays silt and the project stays unmodified.
    f.Project().MethodSelected = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    f.Project().LoadTransferMethod = app::pmUsace;
    f.form->SetModified(false);
    IFieldDialog* d = f.Open(TChildKind::Methods);
    EXPECT_TRUE(f.form->DeactivateActiveChild());
    EXPECT_EQ(f.form->Tables().D.Cell(app::layer_col::SoilType, 0).GetAsInteger(), app::kSilt);
    EXPECT_FALSE(f.form->IsModified());

    f.form->MdiArea()->setActiveSubWindow(f.WindowOf(d));
    ProcessEvents();
    dynamic_cast<app_widgets::TfrmWaterDepth*>(d)->Pages()->setCurrentIndex(1);
    ProcessEvents();
    // Checking box 1 means USACE is no longer alone. Leaving then turns the silt layer into sand,
    // keeps its numbers and marks the project modified.
    f.Click(d, "MethodSelected[1]", 1);
    EXPECT_TRUE(f.form->DeactivateActiveChild());
    const components::TGridTable& d0 = f.form->Tables().D;
    EXPECT_EQ(d0.Cell(app::layer_col::SoilType, 0).GetAsInteger(), app::kSand);
    const components::TGridTable& sand = d0.Cell(app::layer_col::Properties, 0).GetAsTable();
    EXPECT_EQ(sand.Cell(app::sand_col::EffectiveUnitWeight, 1).GetAsFloat(), 108);
    EXPECT_EQ(sand.Cell(app::sand_col::FrictionAngle, 0).GetAsFloat(), 28);
    EXPECT_EQ(sand.Cell(app::sand_col::BlowCounts, 1).GetAsInteger(), 21);
    EXPECT_EQ(sand.Cell(app::sand_col::Ko, 1).GetAsFloat(), 0.95L);
    EXPECT_TRUE(f.form->IsModified());
}

TEST(MethodsDialog, LeavingReloadsAnOpenMaterialDialog)
{
    DialogFixture f;
    f.Project().PileType = app::ptTimber;
    IFieldDialog* material = f.Open(TChildKind::Material);
    // For a timber pile the taper is disabled while FHWA is not selected.
    EXPECT_FALSE(f.Enabled(material, "TaperAngle"));
    IFieldDialog* methods = f.Open(TChildKind::Methods);
    dynamic_cast<app_widgets::TfrmWaterDepth*>(methods)->Pages()->setCurrentIndex(1);
    ProcessEvents();
    // Checking box 1 and leaving the methods dialog reloads the material dialog that is still
    // open, and its taper field becomes enabled.
    f.Click(methods, "MethodSelected[1]", 1);
    EXPECT_TRUE(f.form->DeactivateActiveChild());
    EXPECT_TRUE(f.Enabled(material, "TaperAngle"));
}

// ---------------------------------------------------------------------------
// Pile properties

TEST(PropertyDialogs, EnablingByPileType)
{
    struct Case {
        const char* name;
        int type;
        int closed;
        // id is whether the inner diameter is enabled. endSection covers both end-section fields
        // and whether the plug group is visible.
        bool id, endSection;
    };
    const Case cases[] = {
        {"timber", app::ptTimber, 0, false, false},
        {"closed steel", app::ptSteelPipe, 1, true, false},
        {"open steel", app::ptSteelPipe, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogFixture f;
        app::TProgramData& p = f.Project();
        p.PileType = c.type;
        p.ClosedEnded = static_cast<std::uint8_t>(c.closed);
        // Every field is given a value, so a field that shows and stores 0 proves the dialog
        // clears it rather than only disabling it.
        p.OuterDiameter = 24;
        p.InnerDiameter = 23;
        p.EndSectionLength = 5;
        p.EndSectionInnerDiameter = 22;
        IFieldDialog* d = f.Open(TChildKind::CircularSection);
        auto* dialog = dynamic_cast<app_widgets::TfrmShaftpeneta*>(d);
        EXPECT_EQ(f.Enabled(d, "InnerDiameter"), c.id);
        EXPECT_EQ(f.Enabled(d, "EndSectionLength"), c.endSection);
        EXPECT_EQ(f.Enabled(d, "EndSectionInnerDiameter"), c.endSection);
        EXPECT_EQ(dialog->PlugGroup()->isVisible(), c.endSection);
        // Closed steel has its end-section fields disabled yet keeps their values. Only timber,
        // which has no inner diameter, shows and stores 0 in them.
        EXPECT_EQ(f.Shown(d, "InnerDiameter"), c.id ? "23" : "0");
        EXPECT_EQ(f.Shown(d, "EndSectionLength"), c.id ? "5" : "0");
        EXPECT_TRUE(f.form->DeactivateActiveChild());
        EXPECT_EQ(p.InnerDiameter, c.id ? 23 : 0);
        EXPECT_EQ(p.EndSectionInnerDiameter, c.id ? 22 : 0);
        // Only the timber case clears stored values, so only it marks the project modified.
        EXPECT_EQ(f.form->IsModified(), !c.id);
    }
}

TEST(PropertyDialogs, SiLabels)
{
    DialogFixture f;
    // Units 2 puts millimetres on the diameter label and metres on the length label.
    f.Project().SetUnits(2);
    IFieldDialog* d = f.Open(TChildKind::CircularSection);
    const auto label = [&](IFieldDialog* dialog, const char* field) {
        return dynamic_cast<widgets::TDataEdit*>(f.Field(dialog, field).Control)->EditLabel()->text().toStdString();
    };
    EXPECT_EQ(label(d, "OuterDiameter"), "&Outer Diameter, OD (mm)");
    EXPECT_EQ(label(d, "PileLength"), "&Total Length, TL (m)");
    // The noncircular dialog is opened only after the pile is made an H-pile and the main window's
    // shape controls are updated.
    f.Project().PileType = app::ptHPile;
    f.Project().CircularSection = 0;
    f.form->UpdatePileShapeControls();
    IFieldDialog* nc = f.Open(TChildKind::NoncircularSection);
    EXPECT_EQ(label(nc, "TipArea"), "Tip &Area for Noncircular Section  (m\xC2\xB2)");
}

TEST(PropertyDialogs, NegativeStickupIsSetToZeroAfterTheFieldsOwnCheck)
{
    for (TChildKind kind : {TChildKind::CircularSection, TChildKind::NoncircularSection}) {
        Recorded().Messages.Shown.clear();
        DialogFixture f;
        if (kind == TChildKind::NoncircularSection) {
            f.Project().PileType = app::ptHPile;
            f.Project().CircularSection = 0;
            f.form->UpdatePileShapeControls();
        }
        IFieldDialog* d = f.Open(kind);
        // -2 passes the field's own evaluation and is then replaced by 0 with a single information
        // message. The focus stays in the field.
        QWidget* field = f.Type(d, "StickupLength", "-2");
        ASSERT_EQ(Recorded().Messages.Shown.size(), 1u);
        EXPECT_EQ(Recorded().Messages.Shown[0].Kind, widgets::TMessageKind::Information);
        EXPECT_EQ(f.Messages(), Strings{"Pile Stickup Length should be a positive number\nIt will be set as 0"});
        EXPECT_EQ(f.Shown(d, "StickupLength"), "0");
        EXPECT_TRUE(field->hasFocus());

        // A text that cannot be evaluated gets the field's own message only.
        Recorded().Messages.Shown.clear();
        // Text that cannot be evaluated stops at the field's check, so the stickup message does
        // not follow.
        f.Type(d, "StickupLength", "abc");
        EXPECT_EQ(f.Messages(), Strings{"Entry could not be evaluated:\ninvalid character(s) in expression"});

        Recorded().Messages.Shown.clear();
        // A stickup of 0 passes silently and is stored when the dialog is left.
        f.Type(d, "StickupLength", "0");
        EXPECT_TRUE(f.Messages().empty());
        EXPECT_TRUE(f.form->DeactivateActiveChild());
        EXPECT_EQ(f.Project().StickupLength, 0);
    }
}

// ---------------------------------------------------------------------------
// Options, title, t-z print

TEST(OptionsDialog, PrintIntervalIsRoundedHalvesToEven)
{
    // Both entries are halves and go to the even neighbour: 2.5 is stored as 2 and 3.5 as 4.
    for (const auto& [typed, stored] : {std::pair{"2.5", 2}, std::pair{"3.5", 4}}) {
        DialogFixture f;
        IFieldDialog* d = f.Open(TChildKind::Options);
        f.Type(d, "PrintEvery", typed);
        EXPECT_TRUE(f.form->DeactivateActiveChild());
        EXPECT_EQ(f.Project().PrintEvery, stored) << typed;
    }
}

TEST(OptionsDialog, ZeroIncrementShowsAndStoresOne)
{
    DialogFixture f;
    // A project holding an increment of 0 makes the field show 1 on opening. Since the field then
    // differs from the project, leaving writes 1 and marks the project modified.
    f.Project().IncrementLength = 0;
    IFieldDialog* d = f.Open(TChildKind::Options);
    EXPECT_EQ(f.Shown(d, "IncrementLength"), "1");
    EXPECT_TRUE(f.form->DeactivateActiveChild());
    EXPECT_EQ(f.Project().IncrementLength, 1);
    EXPECT_TRUE(f.form->IsModified());
}

TEST(OptionsDialog, RangeMessagesWithTheirBounds)
{
    struct Case {
        const char* field;
        const char* typed;
        const char* message;
        const char* shown;
    };
    // PrintEvery must be from 1 to 500 and IncrementLength at most 500. A value outside these
    // bounds is reported and the field shows the bound it crossed.
    for (const Case& c : {Case{"PrintEvery", "0", "Entry must be greater than or equal to 1", "1"},
                          Case{"IncrementLength", "600", "Entry must be less than or equal to 500", "500"},
                          Case{"PrintEvery", "501", "Entry must be less than or equal to 500", "500"}}) {
        Recorded().Messages.Shown.clear();
        DialogFixture f;
        IFieldDialog* d = f.Open(TChildKind::Options);
        QWidget* field = f.Type(d, c.field, c.typed);
        EXPECT_EQ(f.Messages(), Strings{c.message});
        EXPECT_EQ(f.Shown(d, c.field), c.shown);
        EXPECT_TRUE(field->hasFocus());
    }
}

TEST(OptionsDialog, BrowseChoosesTheWordProcessorWhichIsNoProjectEdit)
{
    DialogFixture f;
    IFieldDialog* d = f.Open(TChildKind::Options);
    // ChooseFile sets the path that the recorded file dialog will return. Browse must ask to open
    // a file that exists, not to save one.
    ChooseFile("/usr/bin/gedit");
    dynamic_cast<app_widgets::TDlgOptions*>(d)->BrowseClick();
    ASSERT_EQ(Recorded().Files.Calls.size(), 1u);
    EXPECT_FALSE(Recorded().Files.Calls[0].Save);
    EXPECT_TRUE(Recorded().Files.Calls[0].Options.FileMustExist);
    EXPECT_EQ(f.Shown(d, "WordProcessor"), "/usr/bin/gedit");
    EXPECT_TRUE(f.form->DeactivateActiveChild());
    // The word processor path is kept by the main window, not the project, so storing it does not
    // mark the project modified.
    EXPECT_EQ(f.form->WordProcessorPath(), "/usr/bin/gedit");
    EXPECT_FALSE(f.form->IsModified());
}

TEST(TitleDialog, StoresChangedTextsOnOneLineOfAtMostEightyCharacters)
{
    DialogFixture f;
    IFieldDialog* d = f.Open(TChildKind::Title);
    // Typing the title the project already holds is stored as no change.
    f.Type(d, "ProjectTitle", "New Pile");
    EXPECT_TRUE(f.form->DeactivateActiveChild());
    EXPECT_FALSE(f.form->IsModified()); // the same title again

    f.form->MdiArea()->setActiveSubWindow(f.WindowOf(d));
    ProcessEvents();
    // The job number is a project value, so storing a new one marks the project modified.
    f.Type(d, "JobNumber", "KV-7");
    EXPECT_TRUE(f.form->DeactivateActiveChild());
    EXPECT_EQ(f.Project().JobNumber, "KV-7");
    EXPECT_TRUE(f.form->IsModified()); // the job number is saved with the project

    f.form->MdiArea()->setActiveSubWindow(f.WindowOf(d));
    ProcessEvents();
    QWidget* memo = f.TypeOnly(d, "ProjectTitle", "Pier 4");
    // Return adds no line break, and the 85 x's are cut off at 80 characters: the 6 of "Pier 4"
    // plus 74 x's.
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, std::string(85, 'x').c_str());
    EXPECT_EQ(f.Shown(d, "ProjectTitle"), "Pier 4" + std::string(74, 'x'));
    EXPECT_TRUE(f.form->DeactivateActiveChild());
    EXPECT_EQ(f.Project().ProjectTitle, "Pier 4" + std::string(74, 'x'));

    // A designer pasted over two lines shows on the one line it is stored on
    // once the field is left.
    f.form->MdiArea()->setActiveSubWindow(f.WindowOf(d));
    ProcessEvents();
    // The pasted text holds a newline and a tab. Once the field is left, each becomes a single
    // space, and leaving the field does not leave the dialog.
    QApplication::clipboard()->setText("A.\nEngineer\t2");
    // Typing an empty text focuses and clears the field, so the paste replaces its content.
    auto* designer = qobject_cast<QLineEdit*>(f.TypeOnly(d, "DesignerName", ""));
    designer->paste();
    QTest::keyClick(designer, Qt::Key_Tab);
    ProcessEvents();
    EXPECT_EQ(f.Shown(d, "DesignerName"), "A. Engineer 2");
    EXPECT_EQ(f.Active(), f.WindowOf(d));
    EXPECT_TRUE(f.form->DeactivateActiveChild());
    EXPECT_EQ(f.Project().DesignerName, "A. Engineer 2");
}

TEST(TzPrintDialog, CheckBoxEnablesTheDepthsAndIsStored)
{
    DialogFixture f;
    IFieldDialog* d = f.Open(TChildKind::TzPrint);
    // The depths button stays disabled until the check box is set, and a click enables it at once.
    EXPECT_FALSE(f.Enabled(d, "TblTZDepth"));
    f.Click(d, "ExtraTZDepths", 1);
    EXPECT_TRUE(f.Enabled(d, "TblTZDepth"));
    EXPECT_TRUE(f.form->DeactivateActiveChild());
    EXPECT_EQ(f.Project().ExtraTZDepths, 1);
    EXPECT_TRUE(f.form->IsModified());
}

} // namespace
} // namespace korva::test

namespace korva::test {
namespace {

TEST(ElevationViewInMainWindow, ActivationShowsEditsMadeElsewhere)
{
    DialogFixture f;
    // The view draws the pile's lower point at the pile length, so P2.Y follows PileLength: 60
    // here, then 80.
    f.Project().PileLength = 60;
    auto* view = dynamic_cast<app_widgets::TDlgSideView*>(f.form->ShowChild(TChildKind::ElevationView));
    ASSERT_NE(view, nullptr);
    ProcessEvents();
    EXPECT_EQ(view->Profile().Pile.P2.Y, 60);
    IFieldDialog* circular = f.Open(TChildKind::CircularSection);
    // Type only leaves the field with Tab. Showing the view afterwards makes it the active child,
    // which leaves the circular dialog and stores 80, and the view redraws from the project on
    // activation.
    f.Type(circular, "PileLength", "80");
    f.form->ShowChild(TChildKind::ElevationView);
    ProcessEvents();
    EXPECT_EQ(f.Project().PileLength, 80);
    EXPECT_EQ(view->Profile().Pile.P2.Y, 80);

    // The depth under the pointer shows in the child window's caption.
    QWidget* canvas = view->Canvas();
    // A button-free move at (10, 40) in canvas coordinates, with the matching global position,
    // sent straight to the canvas.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 40), canvas->mapToGlobal(QPointF(10, 40)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    ProcessEvents();
    auto* window = qobject_cast<QMdiSubWindow*>(view->parentWidget());
    ASSERT_NE(window, nullptr);
    // The depth prefix must appear both in the view's own title and in the caption of its MDI
    // subwindow.
    EXPECT_EQ(view->windowTitle().left(9), "  Depth: ");
    EXPECT_EQ(window->windowTitle().left(9), "  Depth: ");

    // A switch to SI units while the view is the active child redraws it in
    // metres at once.
    ASSERT_EQ(f.form->MdiArea()->activeSubWindow(), window);
    f.form->Actions().SiUnits->trigger();
    ProcessEvents();
    EXPECT_EQ(f.Project().Units, 2);
    // 80 ft becomes 24.384 m, compared as a double within 1e-6.
    EXPECT_NEAR(static_cast<double>(view->Profile().Pile.P2.Y), 80 * 0.3048, 1e-6);
}

} // namespace
} // namespace korva::test

namespace korva::test {
namespace {

TEST(InputDialogTables, DataButtonAndEditDepthsOpenTheirTables)
{
    DialogFixture f;
    // Section-area mode 2 enables the section data button, and ExtraTZDepths 1 enables the depths
    // button.
    f.Project().SectionAreaMode = 2;
    f.Project().ExtraTZDepths = 1;
    IFieldDialog* material = f.Open(TChildKind::Material);
    ASSERT_TRUE(f.Enabled(material, "Sectionaldata"));
    f.Click(material, "Sectionaldata", 0);
    // Clicking a table button opens the table's form.
    EXPECT_NE(f.form->Tables().Sectionaldata.Form(), nullptr);

    IFieldDialog* tz = f.Open(TChildKind::TzPrint);
    f.Click(tz, "TblTZDepth", 0);
    EXPECT_NE(f.form->Tables().TblTZDepth.Form(), nullptr);
    // Opening the depths table does not change the stored check box value.
    EXPECT_EQ(f.form->Project().ExtraTZDepths, 1);
}

// A table window opens in view of the area, also when the room beside the
// dialogs already open is used up (the area's own placement put the depths
// below its bottom edge, or past its right edge).
TEST(InputDialogTables, TableWindowsOpenInView)
{
    struct Case {
        const char* name;
        TChildKind dialog;
        const char* button;
        // Returns the project table that the case's button opens.
        components::TGridTable& (*table)(app::TProjectTables&);
    };
    const Case cases[] = {
        {"t-z depths", TChildKind::TzPrint, "TblTZDepth",
         [](app::TProjectTables& t) -> components::TGridTable& { return t.TblTZDepth; }},
        {"section areas", TChildKind::Material, "Sectionaldata",
         [](app::TProjectTables& t) -> components::TGridTable& { return t.Sectionaldata; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogFixture f;
        f.Project().SectionAreaMode = 2;
        f.Project().ExtraTZDepths = 1;
        // As the user had them: Title, Computation Methods and Pile Material
        // open, then the dialog of the table.
        for (TChildKind kind : {TChildKind::Title, TChildKind::Methods, TChildKind::Material, c.dialog})
            f.Open(kind);
        // The dialog is fetched again from the main window, because the loop above does not keep
        // the pointers it opens.
        f.Click(dynamic_cast<IFieldDialog*>(f.form->Child(c.dialog)), c.button, 0);
        auto* table = dynamic_cast<widgets::TTableForm*>(c.table(f.form->Tables()).Form());
        ASSERT_NE(table, nullptr);
        // Frame is the window that holds the table, whose geometry is compared with the area.
        const QWidget* window = table->Frame();
        const QRect area = f.form->MdiArea()->viewport()->rect();
        // Size is checked first, so a window too large to fit fails apart from one that is only
        // misplaced.
        ASSERT_LE(window->width(), area.width());
        ASSERT_LE(window->height(), area.height());
        EXPECT_TRUE(area.contains(window->geometry()))
            << "at " << window->x() << ", " << window->y() << " size " << window->width() << " x "
            << window->height() << " in an area of " << area.width() << " x " << area.height();
    }
}

} // namespace
} // namespace korva::test

namespace korva::test {
namespace {

TEST(InputDialogPlacement, EachTakesItsTopCoordinateWhenActivated)
{
    DialogFixture f;
    // The noncircular dialog needs an H-pile shape before it can be opened.
    f.Project().PileType = app::ptHPile;
    f.Project().CircularSection = 0;
    f.form->UpdatePileShapeControls();
    // Each dialog is moved to its own top when it is activated: 10 for material, 0 for methods and
    // 30 for the noncircular section.
    for (const auto& [kind, top] : {std::pair{TChildKind::Material, 10}, std::pair{TChildKind::Methods, 0},
                                    std::pair{TChildKind::NoncircularSection, 30}}) {
        IFieldDialog* d = f.Open(kind);
        EXPECT_EQ(f.WindowOf(d)->y(), top);
    }
    // Going back to a circular steel pipe lets the circular dialog open, and it takes a top of 20.
    f.Project().PileType = app::ptSteelPipe;
    f.Project().CircularSection = 1;
    f.form->UpdatePileShapeControls();
    EXPECT_EQ(f.WindowOf(f.Open(TChildKind::CircularSection))->y(), 20);
}

} // namespace
} // namespace korva::test
