/*
 * Builds the list of XML inputs that have to be refused, pairing each with a piece of the refusal
 * text it should bring out. The large inputs are composed in memory from a short piece and a
 * count. The list is made at the first call and handed out by reference from then on. An entry is
 * there for one rule, so a change to its size or shape has to keep it clear of the rules the other
 * entries name.
 */
#include "tests/support/HostileXml.h"

#include <QString>

namespace vx::test {

using namespace Qt::StringLiterals;

namespace {

QByteArray repeated(const QByteArray &piece, qsizetype times)
{
    QByteArray out;
    // Room for the whole result at once: 950000 pieces of 4 bytes take 3800000 bytes, with no
    // regrowing copy on the way.
    out.reserve(piece.size() * times);
    for (qsizetype i = 0; i < times; ++i)
        out += piece;
    return out;
}

// The bytes start with the mark FF FE, which announces the low byte first. The code units are then
// copied in the machine's own order, two bytes each, so mark and text agree on a little-endian
// machine.
QByteArray utf16(const QString &text)
{
    QByteArray out("\xFF\xFE", 2);
    out.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return out;
}

// Shared by both UTF-16 entries: the one with a DOCTYPE is also expected to be refused for its
// encoding, not for the DOCTYPE.
const char *const kUtf16 = "UTF-16";

} // namespace

const std::vector<HostileXml> &hostileXmlFiles()
{
    // Initialised once, even when threads race for the first call; the reference stays good until
    // the program destroys its static objects.
    static const std::vector<HostileXml> files = [] {
        // An entry with no declared encoding is read as UTF-8 by the XML rules, and there the byte
        // E3 followed by "o" is a broken sequence.
        const QByteArray decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
        return std::vector<HostileXml>{
            {"bytes acima do limite", decl + "<NFe>" + QByteArray(6 * 1024 * 1024, 'x') + "</NFe>", "tamanho máximo"},
            {"quase um milhão de elementos vazios", decl + "<NFe>" + repeated("<a/>", 950000) + "</NFe>",
             "elementos demais"},
            {"aninhamento profundo", decl + repeated("<a>", 200000) + repeated("</a>", 200000), "aninhados"},
            {"atributo enorme", decl + "<NFe x=\"" + QByteArray(3 * 1024 * 1024, 'a') + "\"/>", "valor de atributo"},
            {"texto enorme", decl + "<NFe><infCpl>" + QByteArray(3 * 1024 * 1024, 'a') + "</infCpl></NFe>", "texto"},
            {"seção CDATA enorme", decl + "<NFe><![CDATA[" + QByteArray(3 * 1024 * 1024, 'a') + "]]></NFe>", "CDATA"},
            {"atributos demais", "<NFe " + [] {
                 // Numbered names, a0 to a99999: a repeated attribute name is malformed XML and
                 // would be refused for that instead of for the count.
                 QByteArray s;
                 for (int i = 0; i < 100000; ++i)
                     s += "a" + QByteArray::number(i) + "=\"1\" ";
                 return s;
             }() + "/>",
             "atributos demais"},
            // A few bytes each, and every one a node of the tree: the limits
            // on elements and on texts never see them; a fiscal document
            // has none, and their own cap is small.
            {"780 mil instruções de processamento dentro de infNFe",
             decl + "<NFe><infNFe Id=\"NFe1\">" + repeated("<?a?>", 780000) + "</infNFe></NFe>",
             "instruções de processamento demais"},
            {"590 mil comentários vazios", decl + "<NFe>" + repeated("<!---->", 590000) + "</NFe>",
             "instruções de processamento demais"},
            {"textos entre elementos vazios", decl + "<NFe>" + repeated("<a/>x", 150000) + "</NFe>", "nós demais"},
            {"atributos em muitos elementos", decl + "<NFe>" + repeated("<a b=\"\" c=\"\"/>", 90000) + "</NFe>",
             "nós demais"},
            {"declarações de namespace em muitos elementos",
             decl + "<NFe>" + repeated("<a xmlns=\"u\" xmlns:b=\"v\"/>", 90000) + "</NFe>", "nós demais"},
            {"seções CDATA vazias", decl + "<NFe>" + repeated("<![CDATA[]]>", 300000) + "</NFe>", "nós demais"},
            {"UTF-8 inválido sem outra codificação declarada", "<?xml version=\"1.0\"?><NFe>S\xE3o Paulo</NFe>", "UTF-8"},
            {"UTF-16 sem DOCTYPE", utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><NFe><vNF>1.00</vNF></NFe>"_s),
             kUtf16},
            {"UTF-16 com DOCTYPE",
             utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><!DOCTYPE NFe [<!ENTITY a \"aaaaaaaaaa\">"
                   "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
                   "<NFe>&c;</NFe>"_s),
             kUtf16},
            {"entidades aninhadas",
             decl + "<!DOCTYPE NFe [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><NFe>&b;</NFe>",
             "DOCTYPE"},
            {"entidade externa", decl + "<!DOCTYPE NFe [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><NFe>&e;</NFe>",
             "DOCTYPE"},
        };
    }();
    return files;
}

} // namespace vx::test
