// Shouted titles in the game's languages.
#include "ui/TextCase.h"

#include <gtest/gtest.h>

namespace Kel {
namespace {

// Runs UTF-8 titles through UpperCase and compares the resulting strings, from accented Latin
// letters to scripts without case and incomplete sequences.
TEST(TextCase, UpperCasesTheLatinLettersOfEveryLanguageAndLeavesOtherScripts) {
    // The German ß is expected unchanged rather than widened to SS.
    const struct {
        const char* text;
        const char* upper;
    } cases[] = {
        {"Partie terminée", "PARTIE TERMINÉE"},
        {"Défaite, cœur, ça", "DÉFAITE, CŒUR, ÇA"},
        {"Niederlage ß ü", "NIEDERLAGE ß Ü"},
        {"Fin de la partida ñ", "FIN DE LA PARTIDA Ñ"},
        {"Koll c’hoari", "KOLL C’HOARI"},
        {"ゲームオーバー", "ゲームオーバー"},
        {"游戏结束 x", "游戏结束 X"},
        {"게임 오버", "게임 오버"},
        {"łódź", "ŁÓDŹ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UpperCase(c.text), c.upper) << c.text;
    }
}

TEST(TextCase, ABrokenSequenceIsCopiedAsItIs) {
    EXPECT_EQ(UpperCase("a\xC3"), "A\xC3");
    // The byte C3 announces a second byte, but z cannot continue it. C3 is copied alone and z is
    // still upper-cased as a letter of its own.
    EXPECT_EQ(UpperCase("\xC3z"), "\xC3Z");
}

}  // namespace
}  // namespace Kel
