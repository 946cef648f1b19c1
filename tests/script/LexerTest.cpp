// Tests of the tokenizer and the keyword table.
#include <charconv>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ScriptTestSupport.h"
#include "WindowsCompat/stubs.h"
#include "tests/core/DataFolderFixture.h"

namespace {

using Tokens = std::vector<std::pair<CVXTokenType, std::string>>;

// Every token up to the end, with the last one a word that the end of the file ended.
Tokens Lex(const std::string& text) {
  MemoryLexer m(text);
  Tokens tokens;
  for (;;) {
    uint32_t result = m.lexer.getTok();
    CToken& t = m.lexer.GetToken();
    if (result == 0) {
      if (t.type != TOK_EOF) tokens.emplace_back(t.type, t.text);
      return tokens;
    }
    tokens.emplace_back(t.type, t.text);
  }
}

class KeywordTable : public ScriptTest {};
class Lexer : public ScriptTest {};

class TextTreeFile : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    CLexer::InitTokens();
  }
};

}  // namespace

TEST_F(KeywordTable, HoldsEveryKindFrom11To1132Except618OnceWithoutCase) {
  std::set<uint32_t> kinds;
  std::set<std::string> lowered;
  size_t longest = 0;
  for (const CTokenDescriptor& row : tokDescriptor) {
    kinds.insert(row.kind);
    std::string text = row.text;
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    lowered.insert(text);
    longest = std::max(longest, std::strlen(row.text));
    EXPECT_EQ(CLexer::GetTokenType(row.text), row.kind) << row.text;
    EXPECT_STREQ(CLexer::GetString(static_cast<int>(row.kind)), row.text);
  }
  EXPECT_EQ(kinds.size(), 1121u);
  EXPECT_EQ(lowered.size(), 1121u);
  EXPECT_EQ(*kinds.begin(), 11u);
  EXPECT_EQ(*kinds.rbegin(), 1132u);
  EXPECT_EQ(kinds.count(618), 0u);
  EXPECT_EQ(longest, 30u);
}

TEST_F(KeywordTable, SamplesAcrossTheTableHaveTheirKinds) {
  const std::pair<uint32_t, const char*> samples[] = {
      {11, "price"},
      {99, "neutrality"},
      {224, "country"},
      {242, "january"},
      {253, "december"},
      {261, "yes"},
      {262, "no"},
      {446, "shadow_LC"},
      {617, "set_conq_capital"},
      {619, "set_basevp"},
      {631, "include"},
      {647, "min"},
      {720, "OR_required"},
      {780, "AA_batteries"},
      {889, "HeadOfState"},
      {1092, "air_lt_General"},
      {1099, "inderdictiondesirability"},
      {1131, "idle"},
      {1132, "id"},
  };
  for (const auto& [kind, text] : samples) {
    EXPECT_STREQ(CLexer::GetString(static_cast<int>(kind)), text);
    EXPECT_EQ(CLexer::GetTokenType(text), kind) << text;
  }
  EXPECT_EQ(KW_COUNTRY, 224u);
  EXPECT_EQ(KW_OR_REQUIRED, 720u);
  EXPECT_EQ(KW_ID, 1132u);
}

// A word is a keyword when it is the keyword's whole text, whatever the case of A-Z: the texts
// are compared eight bytes at a time, so words end inside and beside those eight, and bytes next
// to A-Z or above 0x7F fold to nothing else.
TEST_F(KeywordTable, WordsAreKeywordsOnlyWhenWholeAndTheSameWithoutCase) {
  const std::pair<const char*, CVXTokenType> cases[] = {
      {"december", KW_DECEMBER},  // eight bytes
      {"DeCeMbEr", KW_DECEMBER},
      {"decembe", TOK_STRING},
      {"decemberr", TOK_STRING},
      {"ORGANISATION", KW_ORGANISATION},  // eight and four
      {"organisatio@", TOK_STRING},       // '@' lies before 'A'
      {"[rganisation", TOK_STRING},       // '[' lies after 'Z'
      {"organis\xE1tion", TOK_STRING},    // 0xE1 less its high bit is 'a'
      {"organis\xC1tion", TOK_STRING},    // and 0xC1 less it is 'A'
      {"DefaultOrganisatioN", KW_DEFAULTORGANISATION},
      {"InderdictionDesirability", KW_INDERDICTIONDESIRABILITY},  // three times eight
      {"inderdictiondesirabilit", TOK_STRING},
      {"inderdictiondesirabilityy", TOK_STRING},
      {"SURFACEDETECTIONCAPABILITY", KW_SURFACEDETECTIONCAPABILITY},
      {"surfacedetectioncapabilitx", TOK_STRING},
      {"xurfacedetectioncapability", TOK_STRING},
      {"surfacedetectionCapabilitY", KW_SURFACEDETECTIONCAPABILITY},
  };
  for (const auto& [text, kind] : cases) {
    EXPECT_EQ(CLexer::GetTokenType(text), kind) << text;
    EXPECT_EQ(Lex(std::string(text) + " "), (Tokens{{kind, text}})) << text;
  }
}

TEST_F(KeywordTable, TextsOfTheOtherKinds) {
  EXPECT_STREQ(CLexer::GetString(TOK_EQUALS), "=");
  EXPECT_STREQ(CLexer::GetString(TOK_QUOTE), "\"");
  EXPECT_STREQ(CLexer::GetString(TOK_COMMENT), "#");
  EXPECT_STREQ(CLexer::GetString(TOK_DIRECTIVE), "\xA4");
  EXPECT_STREQ(CLexer::GetString(TOK_NEWLINE), "\n");
  EXPECT_STREQ(CLexer::GetString(TOK_INDENT), "    ");
  EXPECT_STREQ(CLexer::GetString(TOK_BLANK), " ");
  for (int kind : {0, 7, 618, 1133, 1134, 1135, 1136, 1140, 1141, -1})
    EXPECT_EQ(CLexer::GetString(kind), nullptr) << kind;
  EXPECT_EQ(CLexer::GetTokenType("COUNTRY"), KW_COUNTRY);
  EXPECT_EQ(CLexer::GetTokenType("Country"), KW_COUNTRY);
  EXPECT_EQ(CLexer::GetTokenType("123"), TOK_STRING);
  EXPECT_EQ(CLexer::GetTokenType("GER"), TOK_STRING);
  // Only A-Z fold: a word a keyword's prefix or longer, or other bytes, is no keyword.
  for (const char* word : {"countr", "countryx", "idl", "", "c\xD6untry", "id "})
    EXPECT_EQ(CLexer::GetTokenType(word), TOK_STRING) << word;
  EXPECT_EQ(CLexer::GetTokenType("iD"), KW_ID);
}

TEST_F(Lexer, SplitsTextIntoTokens) {
  const struct {
    const char* text;
    Tokens tokens;
  } cases[] = {
      {"country={", {{KW_COUNTRY, "country"}, {TOK_EQUALS, "="}, {TOK_LBRACE, "{"}}},
      {"COUNTRY Country\n", {{KW_COUNTRY, "COUNTRY"}, {KW_COUNTRY, "Country"}}},
      {"-12 3.5 - 1.2.3 12abc +1 1e5 ",
       {{TOK_NUMBER, "-12"},
        {TOK_NUMBER, "3.5"},
        {TOK_NUMBER, "-"},
        {TOK_NUMBER, "1.2.3"},
        {TOK_STRING, "12abc"},
        {TOK_STRING, "+1"},
        {TOK_STRING, "1e5"}}},
      {"\"two words\" ", {{TOK_STRING, "two words"}}},
      {"\"country\" ", {{TOK_STRING, "country"}}},
      {"a;b\nc", {{TOK_STRING, "a"}, {TOK_STRING, "c"}}},
      {"a#b\nc", {{TOK_STRING, "a"}, {TOK_STRING, "c"}}},
      {"a!b\nc", {{TOK_STRING, "a"}, {TOK_STRING, "c"}}},
      {"x(1,2)}",
       {{KW_X, "x"},
        {TOK_LPAREN, "("},
        {TOK_NUMBER, "1"},
        {TOK_COMMA, ","},
        {TOK_NUMBER, "2"},
        {TOK_RPAREN, ")"},
        {TOK_RBRACE, "}"}}},
      {"M\xFCnchen ", {{TOK_STRING, "M\xFCnchen"}}},
      {"\"say \"\"hi\"\"\" ", {{TOK_STRING, "say \"hi\""}}},
      {"\"\" x", {{TOK_STRING, ""}, {KW_X, "x"}}},
      {"\"open to the end", {{TOK_STRING, "open to the end"}}},
      {"\t\r\n\v\f", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lex(c.text), c.tokens) << c.text;
}

// The lexer reads its stream 65536 bytes at a time and scans words, texts and blanks where they
// lie: a token cut by a chunk's end reads as a whole one, whichever of its bytes the cut falls
// before, and its length is its text's.
TEST_F(Lexer, TokensCutByTheReadChunksReadWholeWithTheirLengths) {
  constexpr size_t kChunk = 65536;
  const struct {
    const char* text;  // what follows the blanks
    CVXTokenType type;
    const char* token;  // the first token's text
  } cases[] = {
      {"country = ", KW_COUNTRY, "country"},
      {"Veldorin x", TOK_STRING, "Veldorin"},
      {"-1234.5678 x", TOK_NUMBER, "-1234.5678"},
      {"\"say \"\"hi\"\" twice\" x", TOK_STRING, "say \"hi\" twice"},
      {"\"\" x", TOK_STRING, ""},
      {"=x", TOK_EQUALS, "="},
      {"\n\n    \t  id ", KW_ID, "id"},
  };
  for (const auto& c : cases)
    for (size_t before = 0; before <= std::strlen(c.text); ++before) {
      // The cut falls before byte 'before' of the text.
      MemoryLexer m(std::string(kChunk - before, ' ') + c.text);
      ASSERT_EQ(m.lexer.getTok(), 1u) << c.text << " cut at " << before;
      EXPECT_EQ(m.lexer.GetToken().type, c.type) << c.text << " cut at " << before;
      EXPECT_STREQ(m.lexer.GetToken().text, c.token) << c.text << " cut at " << before;
      EXPECT_EQ(m.lexer.GetTokenLength(), std::strlen(c.token)) << c.text << " cut at " << before;
    }
  // A word that the end of the input ends, and the end itself.
  MemoryLexer m(std::string(kChunk - 3, ' ') + "abcdef");
  EXPECT_EQ(m.lexer.getTok(), 0u);
  EXPECT_STREQ(m.lexer.GetToken().text, "abcdef");
  EXPECT_EQ(m.lexer.GetTokenLength(), 6u);
  EXPECT_EQ(m.lexer.getTok(), 0u);
  EXPECT_EQ(m.lexer.GetToken().type, TOK_EOF);
  EXPECT_EQ(m.lexer.GetTokenLength(), 0u);
}

TEST_F(Lexer, CountsLineFeedsOutsideStrings) {
  MemoryLexer m("a\n\"b\nc\"\n# note\nd ; e\n");
  m.lexer.getTok();
  EXPECT_EQ(m.lexer.GetLine(), 1u);  // the line feed that ended the word
  m.lexer.getTok();
  EXPECT_STREQ(m.lexer.GetToken().text, "b\nc");
  EXPECT_EQ(m.lexer.GetLine(), 1u);
  m.lexer.getTok();
  EXPECT_STREQ(m.lexer.GetToken().text, "d");
  EXPECT_EQ(m.lexer.GetLine(), 3u);
  EXPECT_EQ(m.lexer.getTok(), 0u);
  EXPECT_EQ(m.lexer.GetLine(), 4u);
}

TEST_F(Lexer, AWordEndedByTheEndOfTheFileIsReadButEndsTheInput) {
  MemoryLexer m("a = last");
  ASSERT_EQ(m.lexer.getTok(), 1u);
  ASSERT_EQ(m.lexer.getTok(), 1u);
  EXPECT_EQ(m.lexer.getTok(), 0u);
  EXPECT_STREQ(m.lexer.GetToken().text, "last");
  EXPECT_EQ(m.lexer.getTok(), 0u);

  MemoryLexer p("last");
  EXPECT_EQ(p.lexer.peek()->type, TOK_EOF);
  MemoryLexer q("a b");
  EXPECT_EQ(q.lexer.peek()->type, TOK_STRING);
  EXPECT_EQ(q.lexer.peek()->type, TOK_STRING);  // peeking twice does not move on
  EXPECT_EQ(q.lexer.getTok(), 1u);
  EXPECT_STREQ(q.lexer.GetToken().text, "a");
  EXPECT_EQ(q.lexer.peek()->type, TOK_EOF);
}

TEST_F(Lexer, ClassifiesWordsAndCharacters) {
  EXPECT_EQ(CLexer::isSingleCharTok('#'), TOK_COMMENT);
  EXPECT_EQ(CLexer::isSingleCharTok('!'), TOK_COMMENT);
  EXPECT_EQ(CLexer::isSingleCharTok(';'), TOK_COMMENT);
  EXPECT_EQ(CLexer::isSingleCharTok(static_cast<char>(0xA4)), TOK_DIRECTIVE);
  EXPECT_EQ(CLexer::isSingleCharTok('a'), TOK_NULL);
  MemoryLexer m("");
  EXPECT_EQ(m.lexer.isMultiCharTok(), TOK_NUMBER);  // an empty text counts as a number
}

TEST_F(Lexer, DirectiveLinesSkipTextByTheOptions) {
  static bool option = false;
  gScriptLinks.IsParseOption = [](const char* name) {
    return option && std::strcmp(name, " WINTER") == 0;
  };
  const std::string text =
      "a\n\xA4IF OPTION: WINTER\nb\n\xA4"
      "ELSE\nc\n\xA4"
      "ENDIF\nd\n";
  auto words = [&]() {
    std::string seen;
    for (const auto& [kind, word] : Lex(text)) seen += word;
    return seen;
  };
  // An option that is on sets the skip flag: everything up to the next directive byte goes, and
  // the rest of that byte's line is read as text.
  option = true;
  EXPECT_EQ(words(), "aELSEcd");
  option = false;
  EXPECT_EQ(words(), "abENDIFd");
  EXPECT_EQ(Lex("a \xA4X\nb"), (Tokens{{TOK_STRING, "a"}}));   // fewer than two characters
  EXPECT_EQ(Lex("a \xA4IF\nb"), (Tokens{{TOK_STRING, "a"}}));  // "I" without an option name
  EXPECT_EQ(Lex("a \xA4"
                "EL"),
            (Tokens{{TOK_STRING, "a"}}));  // cut by the end of the file
  EXPECT_EQ(Lex("a \xA4ZZ\nb\n"), (Tokens{{TOK_STRING, "a"}, {TOK_STRING, "b"}}));  // no effect
}

TEST_F(Lexer, DirectiveLettersAndOptionNames) {
  gScriptLinks.IsParseOption = [](const char*) { return true; };
  const struct {
    const char* text;
    Tokens tokens;
  } cases[] = {
      // A second letter "L" toggles as a first "E" does.
      {"a \xA4XL\nb \xA4"
       "ENDIF\nc\n",
       {{TOK_STRING, "a"}, {TOK_STRING, "ENDIF"}, {TOK_STRING, "c"}}},
      // The letters are upper case only.
      {"a \xA4"
       "else\nb\n",
       {{TOK_STRING, "a"}, {TOK_STRING, "b"}}},
      {"a \xA4if option: x\nb\n", {{TOK_STRING, "a"}, {TOK_STRING, "b"}}},
      // An "I" line needs a blank at or after its eleventh character.
      {"a \xA4IFOPTIONWINTER\nb\n", {{TOK_STRING, "a"}}},
      {"a \xA4I WINTERXYZ\nb\n", {{TOK_STRING, "a"}}},
      {"a \xA4IFOPTION: WINTER\nb\xA4\nc\n", {{TOK_STRING, "a"}}},  // the blank is the tenth
      {"a \xA4IFOPTIONS: \nb\xA4\nc\n", {{TOK_STRING, "a"}, {TOK_STRING, "c"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lex(c.text), c.tokens) << c.text;
}

TEST_F(Lexer, DirectiveLinesAndSkippedTextCountTheirLines) {
  gScriptLinks.IsParseOption = [](const char*) { return true; };
  MemoryLexer m(
      "a\n\xA4IF OPTION: WINTER\nb\nc\n\xA4"
      "ELSE\nd\n");
  ASSERT_EQ(m.lexer.getTok(), 1u);
  EXPECT_EQ(m.lexer.GetLine(), 1u);
  ASSERT_EQ(m.lexer.getTok(), 1u);  // the directive line, two skipped lines, then the rest
  EXPECT_STREQ(m.lexer.GetToken().text, "ELSE");
  EXPECT_EQ(m.lexer.GetLine(), 5u);
  ASSERT_EQ(m.lexer.getTok(), 1u);
  EXPECT_STREQ(m.lexer.GetToken().text, "d");
  EXPECT_EQ(m.lexer.GetLine(), 6u);
}

TEST_F(Lexer, OverLongTokensAreErrorsNotOverruns) {
  const std::string word(600, 'w');
  std::string message = AssertionOf([&] { Lex("a\n" + word + " b"); });
  EXPECT_EQ(message.rfind("ERROR : (Token too long) '", 0), 0u) << message;
  EXPECT_NE(message.find("Line = 2 file = memory.txt"), std::string::npos) << message;
  EXPECT_EQ(AssertionOf([&] { Lex("\"" + word + "\""); }).rfind("ERROR : (String too long)", 0),
            0u);
  EXPECT_EQ(AssertionOf([&] {
              Lex("\xA4" + std::string(9000, 'E') + "\n");
            }).rfind("ERROR : (Directive line too long)", 0),
            0u);
  // 511 characters still fit.
  EXPECT_EQ(Lex(std::string(511, 'w') + " ").at(0).second.size(), 511u);
  EXPECT_EQ(Lex("\"" + std::string(511, 'w') + "\"").at(0).second.size(), 511u);
  EXPECT_EQ(Lex("\xA4" + std::string(8191, 'Z') + "\nb "), (Tokens{{TOK_STRING, "b"}}));
}

TEST_F(Lexer, TokensFromValues) {
  EXPECT_EQ(CToken(-7).type, TOK_NUMBER);
  EXPECT_STREQ(CToken(-7).text, "-7");
  EXPECT_STREQ(CToken(true).text, "yes");
  EXPECT_STREQ(CToken(false).text, "no");
  EXPECT_EQ(CToken(false).type, TOK_BOOL);
  EXPECT_STREQ(CToken(0.5f).text, "0.5000");
  EXPECT_STREQ(CToken(-1234.56789f).text, "-1234.5679");
  EXPECT_EQ(CToken(0.5f).type, TOK_FLOAT);
  testing::internal::CaptureStderr();
  EXPECT_STREQ(CToken(std::nanf("")).text, "0.0000");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("!isnan(Float)"), std::string::npos);
  EXPECT_EQ(CToken("text").type, TOK_STRING);
  EXPECT_EQ(std::strlen(CToken(std::string(700, 'x').c_str()).text), 511u);
}

// Fractions are written with four decimals, rounded half to even from the float's exact value,
// as printf does; most are worked out in whole numbers.
TEST_F(Lexer, FractionsHaveFourDecimalsRoundedAsPrintfRounds) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0.0000"},
      {-0.0f, "-0.0000"},
      {1.0f, "1.0000"},
      {0.03125f, "0.0312"},  // 2^-5, a tie: to the even 2
      {0.09375f, "0.0938"},  // 3 * 2^-5, a tie: to the even 8
      {-0.09375f, "-0.0938"},
      {0.000030517578125f, "0.0000"},  // 2^-15, below half of the last decimal
      {0.00006103515625f, "0.0001"},   // 2^-14, above it
      {-0.00001f, "-0.0000"},
      {1e-45f, "0.0000"},  // the smallest float
      {-123.456f, "-123.4560"},
      {16777216.0f, "16777216.0000"},
      {562949953421312.0f, "562949953421312.0000"},  // 2^49
      {1e15f, "999999986991104.0000"},               // beyond 2^49
      {3.4028234663852886e38f, "340282346638528859811704183484516925440.0000"},
  };
  for (const auto& c : cases) {
    char text[64];
    EXPECT_EQ(FormatFraction(c.value, text, sizeof text), std::strlen(c.text)) << c.text;
    EXPECT_STREQ(text, c.text);
  }
  // A spread of values reads as the standard library writes them.
  for (int i = -300000; i <= 300000; i += 3) {
    for (float value : {static_cast<float>(i) * 0.00731f, static_cast<float>(i) / 7.0f,
                        static_cast<float>(i) * 131.7f}) {
      char text[64], expected[64];
      FormatFraction(value, text, sizeof text);
      *std::to_chars(expected, expected + 63, static_cast<double>(value), std::chars_format::fixed,
                     4)
           .ptr = '\0';
      ASSERT_STREQ(text, expected) << value;
    }
  }
}

TEST_F(Lexer, TextTreeFindsKeysWithoutCaseAndRefusesDuplicates) {
  CText tree;
  tree.Insert("Beta", "b", 2);
  tree.Insert("alpha", "a", 1);
  tree.Insert("gamma", "c", 3);
  EXPECT_STREQ(tree.GetString("ALPHA"), "a");
  EXPECT_EQ(tree.GetID("GAMMA"), 3);
  EXPECT_EQ(tree.GetID("delta"), -1);
  EXPECT_STREQ(tree.GetString("delta"), "UNKNOWN STRING WANTED\n");
  EXPECT_STREQ(tree.GetString(2), "b");
  EXPECT_STREQ(tree.GetString(3), "c");
  EXPECT_STREQ(tree.GetString(9), "UNKNOWN STRING WANTED\n");
  EXPECT_EQ(AssertionOf([&] { tree.Insert("BETA", "x", 4); }),
            " Duplicate string in text database BETA");
}

TEST_F(Lexer, TextTreeFindsAnIdOnlyWhereBothOrdersAgree) {
  CText tree;
  EXPECT_STREQ(tree.GetString(0), "UNKNOWN STRING WANTED\n");  // an empty root
  tree.Insert("m", "middle", 1);
  tree.Insert("a", "lower key, higher id", 5);
  EXPECT_EQ(tree.GetID("A"), 5);
  EXPECT_STREQ(tree.GetString(1), "middle");
  EXPECT_STREQ(tree.GetString(5), "UNKNOWN STRING WANTED\n");
}

TEST_F(TextTreeFile, PairsNeedTheirThirdToken) {
  const struct {
    const char* text;
    int result;
    const char* last;  // the text of key "last" afterwards
  } cases[] = {
      {"first = one\nlast = \"two words\"\n", 1, "two words"},
      {"first = one\nlast = cut", 1, "cut"},  // a value the end of the file ends is kept
      {"first = one\nlast =", 0, "UNKNOWN STRING WANTED\n"},
      {"first = one\nlast =   # nothing\n", 0, "UNKNOWN STRING WANTED\n"},
      {"first = one\nlast", 1, "UNKNOWN STRING WANTED\n"},
  };
  for (const auto& c : cases) {
    WriteFile("db/pairs.txt", c.text);
    CText tree;
    EXPECT_EQ(tree.Init("db\\pairs.txt"), c.result) << c.text;
    EXPECT_STREQ(tree.GetString("first"), "one") << c.text;
    EXPECT_STREQ(tree.GetString("LAST"), c.last) << c.text;
  }
}
