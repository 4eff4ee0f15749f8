// `holdout check` on the value rules of a scene (tests/fixtures/rules): each fault of a change
// component, formula or rule list is found once, where it is written and at its level, and the
// correct components beside them ("Good", called by "Caller") give no finding.
#include <gtest/gtest.h>

#include <set>

#include "../support/Process.hpp"

using holdout::platform::Json;
using namespace holdout::test;

// Runs the built binary once over the fixture folder and compares its JSON findings with a table
// in both directions. Each row has to match exactly one finding by file, path, severity and start
// of message, and each finding above the level of a note has to be claimed by a row. The findings
// are held as pointers into the parsed document, so that document has to stay alive and unchanged
// until the last loop ends.
TEST(ValueRuleCheck, FindsEachFaultWhereItIsWrittenAndNothingElse) {
    const std::string fixture = HOLDOUT_TEST_FIXTURES "/rules";
    const std::string scene = fixture + "/scenes/Rules.json";
    const std::string card = fixture + "/templates/card_rules.json";
    struct Expected {
        // A reference to one of the two path strings above, which are declared before the table
        // and so outlive it. The comparison further down is by text, so the tool must print the
        // path exactly as it is put together here.
        const std::string& file;
        const char* path;
        const char* severity;
        const char* message; // the start of the message
    };
    // Paths count from zero: "/objects/4/components/0/operations/2/constant" is the constant of
    // the third operation in the first component of the fifth object. Putting a new object between
    // others in the scene shifts the later rows, while adding it at the end leaves them as they
    // are.
    const Expected expected[] = {
        {scene, "/objects/3/components/0/operations", "error",
         "ValueMath '/NoOps': no operations, so Calculate changes nothing"},
        {scene, "/objects/4/components/0/result", "error",
         "ValueMath '/Ops': the scene has no value script for 'elders', so the outcome is never "
         "stored"},
        {scene, "/objects/4/components/0/operations/0/mathOperator", "warning",
         "ValueMath '/Ops': the operator 'add' of the first operation has no effect"},
        {scene, "/objects/4/components/0/operations/1/mathOperator", "error",
         "ValueMath '/Ops': the operator 'none' is illegal after the first operation"},
        {scene, "/objects/4/components/0/operations/2/constant", "warning",
         "ValueMath '/Ops': divides by the constant 0"},
        {scene, "/objects/4/components/0/operations/3/valueName", "error",
         "ValueMath '/Ops': the scene has no value script for 'health', so the operand reads 0"},
        {scene, "/objects/5/components/0/valuesToChange/0/lArgument", "error",
         "addValueToValue '/Arith': the scene has no value script for 'elders', so the change is "
         "lost"},
        {scene, "/objects/5/components/0/valuesToChange/0/rArgument", "error",
         "addValueToValue '/Arith': the scene has no value script for 'health', so it reads 0"},
        {scene, "/objects/6/components/0/valuesToChange", "warning",
         "setValueToValue '/Copy': the list is empty"},
        {scene, "/objects/7/components/0/type", "warning", "addValue '/Old': is obsolete"},
        {scene, "/objects/7/components/0/valuesToChange/0/modifier", "error",
         "addValue '/Old': the scene has no value script for 'elders'"},
        {scene, "/objects/8/components/0/type", "warning", "setValue '/Oldest': is obsolete"},
        {scene, "/objects/9/components/0/type", "warning",
         "changeValue '/Uncalled': no event list calls \"/Uncalled#changeValue.ChangeValues\""},
        {scene, "/objects/10/components/0/actionList/0/elementCondition", "error",
         "conditionalActionList '/Rules': no conditions, so the entry holds from the start and an "
         "onStateChange list never fires it"},
        {scene, "/objects/10/components/0/preConditions/conditions/0", "error",
         "conditionalActionList '/Rules': can never hold (the scene has no value script for "
         "'elders'), so no entry is ever tested"},
        {scene, "/objects/10/components/0/actionList/1/elementCondition/conditions/0", "error",
         "conditionalActionList '/Rules': can never hold (soldiers between 150 and 200 lies "
         "outside its limits 0 to 100), so the entry never fires"},
        {scene, "/objects/11/components/0/testTiming", "warning",
         "conditionalActionList '/NoDeck': the scene has no CardStack"},
        {scene, "/objects/12/components/0/type", "warning",
         "conditionalActionList '/Manual': no event list calls "
         "\"/Manual#conditionalActionList.ExecuteCheck\""},
        {scene, "/objects/12/components/0/actionList", "warning",
         "conditionalActionList '/Manual': no entries"},
        {scene, "/objects/13/components/0/changes/result/modifiersTrue/valueChanges/0/modifier",
         "error", "ResultCheat '/Cheat': the scene has no value script for 'elders'"},
        {scene, "/objects/13/components/0/changes/result/conditions/0", "warning",
         "ResultCheat '/Cheat': can never hold (followers between 150 and 200"},
        {card, "/components/0/type", "warning",
         "MakeChanges of template 'card_rules': no event list calls MakeChanges.ExecuteEffect"},
        {card, "/components/0/effect/result/modifiers/valueChanges/0/modifier", "error",
         "MakeChanges of template 'card_rules': the scene has no value script for 'elders'"},
    };
    // Standard error is dropped so that nothing written there can mix with the JSON that is parsed
    // below.
    auto r = runShell(std::string("'") + HOLDOUT_BINARY + "' check --json --content '" + fixture +
                      "' 2>/dev/null");
    EXPECT_EQ(r.status, 1) << "errors were found";
    auto doc = holdout::platform::parseJson(r.output);
    // Stops the test here when the output does not parse, because the next lines dereference the
    // document.
    ASSERT_TRUE(doc) << r.output;
    std::vector<const Json*> findings;
    // Notes are left out, so the fixture may give some without needing a row; warnings and errors
    // are compared in full.
    for (const Json& f : (*doc)["findings"])
        if (f["severity"] != "note") findings.push_back(&f);
    // Holds addresses, not contents, so two findings with the same text still count as two.
    std::set<const Json*> matched;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.path);
        int found = 0;
        for (const Json* f : findings) {
            const std::string message = (*f)["message"].get<std::string>();
            // Searching backwards from position 0 can only match at the start, which makes this a
            // prefix test. A row may therefore stop early, as the one ending in "followers between
            // 150 and 200" does before the limits are named.
            if ((*f)["file"] == e.file && (*f)["path"] == e.path &&
                (*f)["severity"] == e.severity && message.rfind(e.message, 0) == 0) {
                // The loop goes on after a match, so a fault reported twice gives 2 and fails the
                // count below.
                ++found;
                matched.insert(f);
            }
        }
        EXPECT_EQ(found, 1) << doc->dump(2);
    }
    // The other direction: a finding on a correct component, or one at a listed place with another
    // severity or message, was matched by no row and is printed here.
    for (const Json* f : findings)
        EXPECT_TRUE(matched.count(f)) << "unexpected finding: " << f->dump();
}
