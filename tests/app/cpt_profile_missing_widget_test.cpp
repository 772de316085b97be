// A project whose layers take their cone resistance from the CPT points,
// opened without its CPT point file: the opening says so, naming the file,
// and a run in that session is refused by the input check, naming the
// layers, before the engine is called.
#include <gtest/gtest.h>

#include "engine_run.h"
#include "main_form_fixture.h"

namespace korva::test {
namespace {

TEST(CptProfileMissing, OpeningSaysItAndTheRunIsRefused)
{
    MainFormFixture f;
    TMainForm& form = *f.form;
    // The benchmark: every method, an open pipe, no cone resistance in the layers.
    f.folder.Write("pile.kv7d", ReadText(DataPath("../../examples/benchmark-pile.kv7d")));
    ChooseFile(f.folder.Path("pile.kv7d"));
    form.Actions().FileOpen->trigger();
    ASSERT_EQ(f.Messages().size(), 1u);
    EXPECT_EQ(f.Messages()[0].rfind("The CPT point file \"" + f.folder.Path("pile.cpt") + "\" is missing", 0), 0u)
        << f.Messages()[0];
    EXPECT_EQ(form.Project().FileName, f.folder.Path("pile.kv7d"));
    EXPECT_EQ(form.windowTitle().toStdString(), "KORVA 2015.7.5 - Offshore - Pile.kv7d");

    Recorded().Messages.Shown.clear();
    form.Actions().Run->trigger();
    ASSERT_EQ(Recorded().Messages.Shown.size(), 1u);
    EXPECT_EQ(Recorded().Messages.Shown[0].Kind, TMessageKind::Warning);
    EXPECT_EQ(f.Messages()[0], "Cone Resistance for layers 1, 2, 3, 4 and 5 is taken from the CPT data, whose file "
                               "was missing at opening, \nwhile using NGI Method.\nPlease check input data (CPT Data Window, or "
                               "Qc in the Soils Window)");
    EXPECT_EQ(form.LastRunStatus(), std::nullopt);
    EXPECT_FALSE(f.folder.Exists("pile.kv7o"));
    EXPECT_FALSE(f.folder.Exists("pile.kv7p"));

    // The save before that run kept the project without CPT points: opened
    // again it is a project without a CPT profile, which runs on the blow
    // counts as the cone-based rules allow.
    Recorded().Messages.Shown.clear();
    ChooseFile(f.folder.Path("pile.kv7d"));
    form.Actions().FileOpen->trigger();
    EXPECT_TRUE(f.Messages().empty());
    form.Actions().Run->trigger();
    EXPECT_EQ(form.LastRunStatus(), std::optional<int>(0));
    EXPECT_TRUE(f.folder.Exists("pile.kv7p"));
}

} // namespace
} // namespace korva::test
