/*
 * Reads the file in one forward pass: settings, global scripts, sprites, sounds, cards, methods,
 * game menu, then the compiled tables. The helpers share one stream position, so the order of the
 * reads is the file layout and none can be moved or dropped alone. Parts stored with a length are
 * cut out and parsed in a stream of their own by readRecord. Both public entry points go through
 * readTablesFrom, which works out index widths from the counts it has just read. Problems come
 * back as text, and reading stops at the first check that finds one.
 */
#include "gamedatareader.h"

#include "framework/files/binarystream.h"

namespace {

// A width other than 1, 2 or 4 gives 0 and consumes nothing, so the stream stays where it was.
uint32_t readWidth(BinaryStream& stream, int width)
{
    switch (width) {
    case 1: return stream.ReadUInt8();
    case 2: return stream.ReadUInt16();
    case 4: return stream.ReadUInt32();
    default: return 0;
    }
}

uint32_t readMedium(BinaryStream& stream)
{
    // The top byte is read in a statement of its own because C++ does not fix which side of | runs
    // first. A byte 0x01 followed by the 16-bit value 0x0203 gives 0x010203.
    const uint32_t high = stream.ReadUInt8();
    return high << 16 | stream.ReadUInt16();
}

// Reads a record framed by a length and checks that its fields fill it.
template <typename Parse>
bool readRecord(const QByteArray& record, Parse parse)
{
    // A separate stream keeps a field from reading past the record into the next one. Too few
    // bytes show as a failed stream, too many as bytes remaining.
    BinaryStream stream(record);
    parse(stream);
    return !stream.failed() && stream.remaining() == 0;
}

GameDataReader::Button readButton(BinaryStream& stream)
{
    GameDataReader::Button button;
    button.flagsA = stream.ReadUInt8();
    button.caption = stream.ReadPString();
    // This byte belongs to the layout but is not kept; without the read, script would start one
    // byte early.
    stream.ReadUInt8();
    button.script = readMedium(stream);
    button.goToCard = stream.ReadUInt16();
    button.menu = stream.ReadUInt8();
    button.flagsB = stream.ReadUInt8();
    button.sound = stream.ReadPString();
    return button;
}

GameDataReader::ClickArea readClickArea(BinaryStream& stream)
{
    GameDataReader::ClickArea area;
    area.flags = stream.ReadUInt8();
    // Skipped as in readButton, to bring the stream to the script number.
    stream.ReadUInt8();
    area.script = readMedium(stream);
    area.sound = stream.ReadPString();
    area.top = stream.ReadUInt16();
    area.left = stream.ReadUInt16();
    area.width = stream.ReadUInt16();
    area.height = stream.ReadUInt16();
    area.goToCard = stream.ReadUInt16();
    area.menu = stream.ReadUInt8();
    return area;
}

// False means that a button or click area record did not match its length. Running off the end of
// the card itself shows in the stream state, which the readRecord around this call checks.
bool readCard(BinaryStream& stream, GameDataReader::Card& card)
{
    card.flagsA = stream.ReadUInt8();
    card.text = stream.Read(stream.ReadUInt16());
    // The byte holds the last index, not the count, so the loop includes it: 16 means 17 scripts,
    // and 0 still means one.
    const int last = stream.ReadUInt8();
    for (int i = 0; i <= last && !stream.failed(); ++i)
        card.scripts.push_back(stream.ReadUInt32());
    card.picture = stream.ReadPString();
    card.colour = stream.Read(3);
    // The upper four bits of flagsA are the number of buttons, which has no field of its own: 0x83
    // gives 8. The shift binds tighter than the comparison.
    for (int i = 0; i < card.flagsA >> 4 && !stream.failed(); ++i) {
        const QByteArray record = stream.Read(readMedium(stream));
        if (!readRecord(record, [&](BinaryStream& s) { card.buttons.push_back(readButton(s)); }))
            return false;
    }
    const int areas = stream.ReadUInt8();
    for (int i = 0; i < areas && !stream.failed(); ++i) {
        const QByteArray record = stream.Read(readMedium(stream));
        if (!readRecord(record, [&](BinaryStream& s) { card.clickAreas.push_back(readClickArea(s)); }))
            return false;
    }
    card.flagsB = stream.ReadUInt8();
    card.sound = stream.ReadPString();
    return true;
}

void readSettings(BinaryStream& stream, GameDataReader::Settings& settings)
{
    settings.numcards = stream.ReadUInt16();
    settings.gameName = stream.ReadPString();
    settings.windowFlags = stream.Read(3);
    settings.about = stream.ReadPString();
    settings.windowSize = stream.ReadUInt8();
    settings.beginCard = stream.ReadUInt16();
    settings.menuFlags = stream.Read(3);
    settings.menuName = stream.ReadPString();
    settings.barFlags = stream.Read(2);
}

// The bytes needed to index a table with this many entries. Indexes start at 0, so 256 entries
// still fit in one byte and 257 need two; 65536 fit in two. An empty table has no index to
// measure, so the caller picks 1 or 4.
int derivedWidth(size_t entries, bool emptyIsNarrow)
{
    if (entries == 0)
        return emptyIsNarrow ? 1 : 4;
    if (entries <= 256)
        return 1;
    if (entries <= 65536)
        return 2;
    return 4;
}

// Entries are appended, so tables must start out empty for its sizes to match the counts in the
// file.
void readTablesFrom(BinaryStream& stream, GameDataReader::Tables& tables)
{
    const uint32_t operandCount = stream.ReadUInt32();
    tables.valueWidth = stream.ReadUInt8();
    tables.pointerWidth = stream.ReadUInt8();
    for (uint32_t i = 0; i < operandCount && !stream.failed(); ++i) {
        GameDataReader::Operand operand;
        operand.kind = stream.ReadUInt8();
        operand.value = readWidth(stream, tables.valueWidth);
        operand.pointer = readWidth(stream, tables.pointerWidth);
        tables.operands.push_back(operand);
    }
    // Must be set before the lists and the expressions, whose items are operand indexes of this
    // width.
    tables.operandWidth = derivedWidth(operandCount, true);

    const uint32_t listCount = stream.ReadUInt32();
    tables.countWidth = stream.ReadUInt8();
    for (uint32_t i = 0; i < listCount && !stream.failed(); ++i) {
        // The item count is stored in countWidth bytes, while each item takes operandWidth bytes.
        std::vector<uint32_t> list(readWidth(stream, tables.countWidth));
        for (uint32_t& item : list)
            item = readWidth(stream, tables.operandWidth);
        tables.lists.push_back(std::move(list));
    }
    // Every statement below refers to a list by an index of this width.
    tables.listWidth = derivedWidth(listCount, false);

    const uint32_t lastScript = stream.ReadUInt32();
    // Scripts are numbered from 1, and the stored value is the last number. Script n therefore
    // ends up at scripts[n - 1].
    for (uint32_t i = 1; i <= lastScript && !stream.failed(); ++i) {
        std::vector<GameDataReader::Statement> script(stream.ReadUInt16());
        for (GameDataReader::Statement& statement : script) {
            statement.command = stream.ReadUInt16();
            statement.list = readWidth(stream, tables.listWidth);
        }
        tables.scripts.push_back(std::move(script));
    }

    tables.numberLiterals.resize(stream.ReadUInt16());
    for (double& literal : tables.numberLiterals)
        literal = stream.ReadDouble();
    tables.numberVariables = stream.ReadUInt16();
    tables.numberArrays = stream.ReadUInt16();

    const uint32_t expressions = stream.ReadUInt32();
    for (uint32_t i = 0; i < expressions && !stream.failed(); ++i) {
        GameDataReader::Expression expression;
        // The stored byte is one less than the number of signs, so an expression has at least one.
        expression.signs.resize(stream.ReadUInt8() + 1);
        for (uint8_t& sign : expression.signs)
            sign = stream.ReadUInt8();
        // Signs stand between operands: a stored 0 means one sign and two operands.
        expression.operands.resize(expression.signs.size() + 1);
        for (uint32_t& operand : expression.operands)
            operand = readWidth(stream, tables.operandWidth);
        tables.expressions.push_back(std::move(expression));
    }

    tables.stringLiterals.resize(stream.ReadUInt16());
    for (QByteArray& literal : tables.stringLiterals)
        literal = stream.Read(stream.ReadUInt16());
    tables.stringVariables = stream.ReadUInt16();
    tables.stringArrays = stream.ReadUInt16();
}

// Turns the state of the stream into a message naming the section, or an empty string if nothing
// failed. It lets a whole group of reads be checked once at its end.
QString ending(const BinaryStream& stream, const char* section)
{
    if (stream.failed())
        return QStringLiteral("the file ends inside the %1").arg(QLatin1String(section));
    return {};
}

} // namespace

QString GameDataReader::readTables(const QByteArray& section, Tables& tables)
{
    BinaryStream stream(section);
    readTablesFrom(stream, tables);
    // The failure is tested first because a count of remaining bytes says nothing useful once a
    // read has run out.
    if (stream.failed())
        return QStringLiteral("the section ends inside a table");
    if (stream.remaining() != 0)
        return QStringLiteral("%1 bytes follow the tables").arg(stream.remaining());
    return {};
}

QString GameDataReader::read(const QByteArray& file)
{
    BinaryStream stream(file);
    const QByteArray block = stream.Read(stream.ReadUInt16());
    if (!readRecord(block, [&](BinaryStream& s) { readSettings(s, settings); }))
        return QStringLiteral("the settings block does not fill its length");

    // Stored as the last index, like the scripts of a card, so there is at least one entry.
    globalScripts.resize(stream.ReadUInt8() + 1);
    for (uint32_t& script : globalScripts)
        script = stream.ReadUInt32();

    sprites.resize(stream.ReadUInt16());
    for (Sprite& sprite : sprites) {
        sprite.name = stream.ReadPString();
        sprite.scrambled = stream.ReadUInt8() != 0;
        sprite.seed = stream.ReadUInt16();
        sprite.picture = stream.ReadPString();
        sprite.mask = stream.ReadPString();
    }
    sounds.resize(stream.ReadUInt16());
    for (Sound& sound : sounds) {
        sound.name = stream.ReadPString();
        sound.movie = stream.ReadPString();
    }
    // Checked before the cards, so that a file cut off here is not reported as a bad card record.
    if (QString problem = ending(stream, "sprites or sounds"); !problem.isEmpty())
        return problem;

    // The cards carry no count here; it comes from the settings block, which must be read first.
    cards.resize(size_t(settings.numcards));
    for (Card& card : cards) {
        const QByteArray record = stream.Read(stream.ReadUInt32());
        // Carries the result of readCard out of the lambda, since readRecord only looks at the
        // stream. It is tested after readRecord has run and set it.
        bool nested = true;
        if (!readRecord(record, [&](BinaryStream& s) { nested = readCard(s, card); }) || !nested)
            return QStringLiteral("a card record does not fill its length");
    }

    methods.resize(stream.ReadUInt16());
    for (Method& method : methods) {
        method.name = stream.ReadPString();
        method.parameters.resize(stream.ReadUInt8());
        for (uint32_t& parameter : method.parameters)
            parameter = stream.ReadUInt32();
        method.returnKind = stream.ReadUInt8();
        method.script = stream.ReadUInt32();
    }
    menu.resize(stream.ReadUInt8());
    for (MenuItem& item : menu) {
        item.text = stream.ReadPString();
        item.key = stream.ReadPString();
        item.script = stream.ReadUInt32();
    }
    if (QString problem = ending(stream, "methods or the game menu"); !problem.isEmpty())
        return problem;

    readTablesFrom(stream, tables);
    if (QString problem = ending(stream, "compiled tables"); !problem.isEmpty())
        return problem;
    if (stream.remaining() != 0)
        return QStringLiteral("%1 bytes follow the tables").arg(stream.remaining());
    return {};
}
