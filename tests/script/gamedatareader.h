#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// Reads a game data file back, every section, deriving the widths that the
// file does not hold as a game player would. For tests of the writer.
class GameDataReader
{
public:
    struct Settings {
        int numcards = 0;
        QByteArray gameName;
        QByteArray windowFlags;  // hide desktop, centred, full screen: "1"/"0"
        QByteArray about;
        int windowSize = 0;
        int beginCard = 0;
        QByteArray menuFlags;  // New, Open and Save, own menu
        QByteArray menuName;
        QByteArray barFlags;  // no title bar, no menu bar
    };
    struct Sprite {
        QByteArray name;
        bool scrambled = false;
        uint16_t seed = 0;
        QByteArray picture;
        QByteArray mask;
    };
    struct Sound {
        QByteArray name;
        QByteArray movie;
    };
    struct Button {
        uint8_t flagsA = 0;
        QByteArray caption;
        uint32_t script = 0;
        int goToCard = 0;
        int menu = 0;
        uint8_t flagsB = 0;
        QByteArray sound;
    };
    struct ClickArea {
        uint8_t flags = 0;
        uint32_t script = 0;
        QByteArray sound;
        int top = 0, left = 0, width = 0, height = 0, goToCard = 0, menu = 0;
    };
    struct Card {
        uint8_t flagsA = 0;
        QByteArray text;
        std::vector<uint32_t> scripts;
        QByteArray picture;
        QByteArray colour;
        std::vector<Button> buttons;
        std::vector<ClickArea> clickAreas;
        uint8_t flagsB = 0;
        QByteArray sound;
    };
    struct Method {
        QByteArray name;
        std::vector<uint32_t> parameters;
        int returnKind = 0;
        uint32_t script = 0;
    };
    struct MenuItem {
        QByteArray text;
        QByteArray key;
        uint32_t script = 0;
    };
    struct Operand {
        uint8_t kind = 0;
        uint32_t value = 0;
        uint32_t pointer = 0;
        bool operator==(const Operand&) const = default;
    };
    struct Statement {
        uint16_t command = 0;
        uint32_t list = 0;
        bool operator==(const Statement&) const = default;
    };
    struct Expression {
        std::vector<uint8_t> signs;
        std::vector<uint32_t> operands;
    };
    struct Tables {
        int valueWidth = 0;
        int pointerWidth = 0;
        int countWidth = 0;
        int operandWidth = 0;  // derived
        int listWidth = 0;     // derived
        std::vector<Operand> operands;
        std::vector<std::vector<uint32_t>> lists;
        std::vector<std::vector<Statement>> scripts;  // scripts 1 to N
        std::vector<double> numberLiterals;
        int numberVariables = 0;
        int numberArrays = 0;
        std::vector<Expression> expressions;
        std::vector<QByteArray> stringLiterals;
        int stringVariables = 0;
        int stringArrays = 0;
    };

    Settings settings;
    std::vector<uint32_t> globalScripts;
    std::vector<Sprite> sprites;
    std::vector<Sound> sounds;
    std::vector<Card> cards;
    std::vector<Method> methods;
    std::vector<MenuItem> menu;
    Tables tables;

    // Reads the whole file; an empty result is success, else what went wrong.
    QString read(const QByteArray& file);
    // Reads a compiled tables section alone.
    static QString readTables(const QByteArray& section, Tables& tables);
};
