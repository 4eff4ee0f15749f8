// The archive entry of a fallen leader: read from the stored values and the game log, written
// under the next number.
#include "progression/SavePlayerOnGameOver.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/math/Math.hpp"
#include "platform/world/World.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

namespace {
// Copies the leader's stored values into the component's fields, and from there into numbered
// archive keys. SavePlayer runs the two steps in that order because SavePlayerInfo archives
// whatever the fields hold. The entry number comes from the stored count and not from the
// numSavedPlayers field, which is only refreshed afterwards. Values and count are read as floats
// and rounded to whole numbers, while the archived numbers are written as ints.
int storedIndex(const char* key) {
    return platform::math::roundToInt(SecurePlayerPrefs::GetFloat(key));
}
} // namespace

void SavePlayerOnGameOver::describe(platform::TypeBuilder<SavePlayerOnGameOver>& t) {
    t.field("numSavedPlayers", &SavePlayerOnGameOver::numSavedPlayers)
        .field("playerName", &SavePlayerOnGameOver::playerName)
        .field("playerSurname", &SavePlayerOnGameOver::playerSurname)
        .field("playerGender", &SavePlayerOnGameOver::playerGender)
        .field("playerCountry", &SavePlayerOnGameOver::playerCountry)
        .field("daysAll", &SavePlayerOnGameOver::daysAll)
        .field("daysCurrentPlayer", &SavePlayerOnGameOver::daysCurrentPlayer)
        .field("playerLog", &SavePlayerOnGameOver::playerLog)
        .field("subLogSelection", &SavePlayerOnGameOver::subLogSelection);
    t.op("SavePlayer", &SavePlayerOnGameOver::SavePlayer);
}

void SavePlayerOnGameOver::SavePlayer() {
    GetPlayerInfo();
    SavePlayerInfo();
}

void SavePlayerOnGameOver::GetPlayerInfo() {
    playerName = storedIndex("name");
    playerSurname = storedIndex("surname");
    playerGender = storedIndex("gender");
    playerCountry = storedIndex("country");
    daysAll = storedIndex("days");
    daysCurrentPlayer = storedIndex("daysCurrentPlayer");
    // A scene without a game log archives an empty story.
    GameLogger* story = GameLogger::instance();
    // subLogSelection is passed along to choose which log is fetched.
    playerLog = story ? story->getGameLog(subLogSelection) : std::string();
}

void SavePlayerOnGameOver::SavePlayerInfo() {
    // The old count is the new entry's number, so numbering starts at 0. With a stored count of 3,
    // the keys begin with "Player3" and the count becomes 4.
    const int n = storedIndex(countKey);
    SecurePlayerPrefs::SetInt(key(n, "Name"), playerName);
    SecurePlayerPrefs::SetInt(key(n, "Surname"), playerSurname);
    SecurePlayerPrefs::SetInt(key(n, "Country"), playerCountry);
    SecurePlayerPrefs::SetInt(key(n, "DayDied"), daysAll);
    SecurePlayerPrefs::SetInt(key(n, "DaysLeader"), daysCurrentPlayer);
    SecurePlayerPrefs::SetString(key(n, "Log"), playerLog);
    numSavedPlayers = n + 1;
    // The count is raised after the entry's keys are set, so it does not cover an entry still
    // being written. It is stored as a float because storedIndex reads it back with GetFloat.
    SecurePlayerPrefs::SetFloat(countKey, static_cast<float>(numSavedPlayers));
    // The trace record is built only while tracing is on, and it leaves out the log text.
    if (world()->tracing())
        world()->trace("archive", platform::Json{{"entry", n},
                                                 {"name", playerName},
                                                 {"surname", playerSurname},
                                                 {"country", playerCountry},
                                                 {"dayDied", daysAll},
                                                 {"daysLeader", daysCurrentPlayer}});
}

} // namespace holdout
