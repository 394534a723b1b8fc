// The table reader: encodings by mark or by content, quoted separators,
// workbooks written by openpyxl, and the limits that refuse a file whole.

#include "core/util/Error.h"
#include "core/util/LeitorTabular.h"
#include "core/util/ZipArchive.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx {
namespace {

// Each test builds its own fixture and so its own temporary folder, which lets tests reuse short
// file names without seeing each other's files.
class LeitorTabularTest : public ::testing::Test
{
protected:
    // The QFile closes when this method returns, so the bytes are on disk before the reader opens
    // the path. A failed open is recorded without stopping the test, as gtest's fatal checks need
    // a void function.
    QString gravar(const QString &nome, const QByteArray &bytes)
    {
        const QString caminho = m_dir.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    // Flattens each record to "number:field|field" so that one list comparison covers line numbers
    // and fields together. Record 2 holding "1" and "João; filho" becomes "2:1|João; filho".
    static QStringList campos(const QList<LeitorTabular::Linha> &linhas)
    {
        QStringList l;
        for (const LeitorTabular::Linha &x : linhas)
            l << QString::number(x.numero) + u":"_s + x.campos.join(u'|');
        return l;
    }
    QTemporaryDir m_dir;
};

TEST_F(LeitorTabularTest, EncodingsAndQuotes)
{
    const QString texto = u"Código;Nome\n1;\"João; filho\"\n"_s;
    QByteArray utf16le("\xFF\xFE", 2), utf16be("\xFE\xFF", 2);
    // Both byte orders are built by hand from each 16-bit unit: "ó" is U+00F3, so it adds F3 00 to
    // the little-endian text and 00 F3 to the big-endian one.
    for (QChar c : texto) {
        const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
        utf16le.append(lo).append(hi);
        utf16be.append(hi).append(lo);
    }
    struct Caso
    {
        const char *nome;
        QByteArray bytes;
    };
    // In the last case F3 is followed by "d", which is not valid UTF-8, so only the content can
    // tell the encoding. Its literal is split there because "d" is a hex digit and would join the
    // escape. Its CRLF endings must not reach the last field.
    const Caso casos[] = {
        {"utf-8 with mark", "\xEF\xBB\xBF" + texto.toUtf8()},
        {"utf-8 without mark", texto.toUtf8()},
        {"utf-16 le", utf16le},
        {"utf-16 be", utf16be},
        {"windows-1252", "C\xF3" "digo;Nome\r\n1;\"Jo\xE3o; filho\"\r\n"},
    };
    // The same path is rewritten for each case, since opening with WriteOnly truncates it. No
    // options are passed, yet the split at ";" is expected, and the quoted ";" has to stay in the
    // name.
    for (const Caso &c : casos)
        EXPECT_EQ(campos(LeitorTabular::ler(gravar(u"a.csv"_s, c.bytes))),
                  (QStringList{u"1:Código|Nome"_s, u"2:1|João; filho"_s}))
            << c.nome;
}

TEST_F(LeitorTabularTest, FieldsAsWritten)
{
    struct Caso
    {
        const char *texto;
        char separador;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"a,\"b,c\",d", ',', {u"1:a|b,c|d"_s}},
        {"\"diz \"\"oi\"\"\";x", ';', {u"1:diz \"oi\"|x"_s}},
        {"nome;\"duas\nlinhas\";fim\nz", ';', {u"1:nome|duas\nlinhas|fim"_s, u"3:z"_s}},
        {"a;;\n\n   \nb;", ';', {u"1:a||"_s, u"4:b|"_s}},
        {"so um nome", ',', {u"1:so um nome"_s}},
        {"10 \"pol\";x", ';', {u"1:10 \"pol\"|x"_s}},
    };
    for (const Caso &c : casos) {
        LeitorTabular::Opcoes o;
        o.separador = QLatin1Char(c.separador);
        EXPECT_EQ(campos(LeitorTabular::lerTexto(QString::fromUtf8(c.texto), o)), c.esperado) << c.texto;
    }
}

TEST_F(LeitorTabularTest, LimitsRefuseTheWholeFile)
{
    LeitorTabular::Opcoes o;
    o.limites.bytes = 1000;
    o.limites.linhas = 3;
    o.limites.caracteresPorLinha = 20;
    struct Caso
    {
        const char *nome;
        QByteArray bytes;
        const char *mensagem;
    };
    // The 1001-byte case is also one line of far more than 20 characters, yet the size message is
    // expected, so size has to be judged before line length. The other two stay well under 1000
    // bytes and each break a single limit.
    const Caso casos[] = {
        {"over-size", QByteArray(1001, 'a'), "é maior que o permitido"},
        {"over-long line", "a;b\n" + QByteArray(21, 'x') + "\n", "A linha 2 do arquivo passa de 20 caracteres"},
        {"too many lines", "1\n2\n3\n4\n", "mais de 3 linhas"},
    };
    for (const Caso &c : casos) {
        try {
            LeitorTabular::ler(gravar(u"b.csv"_s, c.bytes), o);
            ADD_FAILURE() << c.nome;
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mensagem))) << c.nome << ": " << e.message().toStdString();
        }
    }
    // Exactly three lines are still accepted, and the final line break does not count as the start
    // of a fourth.
    EXPECT_EQ(LeitorTabular::ler(gravar(u"c.csv"_s, "1\n2\n3\n"), o).size(), 3);
}

TEST_F(LeitorTabularTest, TheFirstSheetOfAWorkbookFromOpenpyxl)
{
    const QString planilha = m_dir.filePath(u"clientes.xlsx"_s);
    // Moving 'Clientes' by one puts it after 'Outra' while it stays the active sheet, so a reader
    // that followed the active sheet would return the wrong one. Row 3 and cell B4 are left empty
    // on purpose.
    const QString script = uR"(
import sys, openpyxl
wb = openpyxl.Workbook()
primeira = wb.active
primeira.title = 'Clientes'
primeira.append(['Código', 'Nome', 'Preço'])
primeira.append([7, 'José da Silva; filho', 10.5])
primeira['A4'] = 'depois do vazio'
primeira['C4'] = 12345678901
outra = wb.create_sheet('Outra')
outra.append(['nao lida'])
wb.move_sheet('Clientes', offset=1)
wb.active = 1
wb.save(sys.argv[1])
)"_s;
    QProcess p;
    p.start(u"/usr/bin/python3"_s, {u"-c"_s, script, planilha});
    ASSERT_TRUE(p.waitForFinished(60000))
        << p.program().toStdString() << " did not end: " << p.readAllStandardError().toStdString();
    // An interpreter that runs but cannot import openpyxl ends with a nonzero code, which fails
    // the test with Python's own message.
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    // The sheet now second in the book's order is not read; the first one is.
    const QList<LeitorTabular::Linha> linhas = LeitorTabular::ler(planilha);
    EXPECT_EQ(campos(linhas), QStringList{u"1:nao lida"_s});

    // Puts 'Clientes' back in first place in the same file, so the change in what is read comes
    // from sheet order alone.
    QProcess q;
    q.start(u"/usr/bin/python3"_s, {u"-c"_s, uR"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
wb.move_sheet('Clientes', offset=-1)
wb.save(sys.argv[1])
)"_s, planilha});
    ASSERT_TRUE(q.waitForFinished(60000))
        << q.program().toStdString() << " did not end: " << q.readAllStandardError().toStdString();
    ASSERT_EQ(q.exitCode(), 0) << q.readAllStandardError().toStdString();
    // Empty row 3 is dropped but keeps its number, and the missing B4 becomes an empty field
    // between its neighbours. The number 10.5 is given with a decimal comma, and 12345678901, too
    // big for 32 bits, keeps every digit.
    EXPECT_EQ(campos(LeitorTabular::ler(planilha)),
              (QStringList{u"1:Código|Nome|Preço"_s, u"2:7|José da Silva; filho|10,5"_s,
                           u"4:depois do vazio||12345678901"_s}));
}

TEST_F(LeitorTabularTest, AWorkbookThatUnpacksPastTheLimitIsRefused)
{
    const QString bomba = m_dir.filePath(u"bomba.xlsx"_s);
    QByteArray folha = "<worksheet><sheetData><row r=\"1\"><c t=\"inlineStr\"><is><t>";
    folha += QByteArray(8 * 1024 * 1024, 'A');
    folha += "</t></is></c></row></sheetData></worksheet>";
    ZipArchive::write(bomba, {{u"xl/workbook.xml"_s, "<workbook><sheets/></workbook>"},
                              {u"xl/worksheets/sheet1.xml"_s, folha}});
    // Without this the refusal could come from the size of the archive itself. Under 100 KiB
    // packed against a limit of 1 MiB, only the 8 MiB of unpacked text can trigger it.
    ASSERT_LT(QFile(bomba).size(), 100 * 1024) << "small on disk";
    LeitorTabular::Opcoes o;
    o.limites.bytes = 1024 * 1024;
    try {
        LeitorTabular::ler(bomba, o);
        ADD_FAILURE() << "accepted";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(u"maior que o permitido"_s)) << e.message().toStdString();
    }

    // An entity that would read a file of the machine stays unread.
    const QString xxe = m_dir.filePath(u"xxe.xlsx"_s);
    ZipArchive::write(xxe, {{u"xl/workbook.xml"_s, "<workbook><sheets/></workbook>"},
                            {u"xl/worksheets/sheet1.xml"_s,
                             "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                             "<worksheet><sheetData><row r=\"1\"><c t=\"inlineStr\"><is><t>&x;</t></is></c>"
                             "<c t=\"inlineStr\"><is><t>fim</t></is></c></row></sheetData></worksheet>"}});
    // Both refusing the workbook and reading it without the entity are accepted outcomes. After an
    // Error the list stays empty, and the check below then passes.
    QStringList lido;
    try {
        lido = campos(LeitorTabular::ler(xxe));
    } catch (const Error &) {
    }
    EXPECT_FALSE(lido.join(u""_s).contains(u"root:"_s)) << lido.join(u"\n"_s).toStdString();
}

} // namespace
} // namespace vx
