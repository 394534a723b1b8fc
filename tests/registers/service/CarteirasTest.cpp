/*
 * Prints a member's cards and record sheet to PDF, has pdftotext read the file back, and checks
 * which words are on the page and where they start. A sample member goes through CarteirasDoSocio
 * to a report::Document, report::writePdf puts that in a temporary directory, and the word boxes
 * come back in millimetres. The first two tests look at chosen fields and at the positions lines
 * that move them, while the last compares whole pages word by word. pdftotext must be on the PATH:
 * without it the output is empty and no word is found.
 */
#include "core/report/Renderer.h"
#include "core/util/Error.h"
#include "registers/service/CarteirasDoSocio.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <string_view>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// Where each word of a PDF starts, in millimetres from the page's top left,
// as pdftotext -bbox reads it.
QMultiHash<QString, QPointF> Palavras(const report::Document &d)
{
    // The directory goes away with this object, so the PDF lasts just until the function returns.
    // The "-" argument sends the text to standard output, which leaves no second file to read.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"c.pdf"_s);
    report::writePdf(d, pdf);
    QProcess p;
    p.start(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
    // If pdftotext does not start, the output is empty and so is the hash; the failure then shows
    // in the caller, at the first word it looks for.
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Captures the left edge, the top edge and the text, in that order; the right and bottom edges
    // are matched but not kept.
    static const QRegularExpression palavra(uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"_s);
    QMultiHash<QString, QPointF> r;
    // pdftotext measures in points, 72 to the inch, so an xMin of 72 becomes 25.4 mm.
    constexpr double mm = 25.4 / 72.0;
    for (auto m = palavra.globalMatch(html); m.hasNext();) {
        const auto x = m.next();
        // A word printed twice keeps both places. QMultiHash::value() then gives the one inserted
        // last, so the checks by value() suit words that occur once on the page.
        r.insert(x.captured(3), QPointF(x.captured(1).toDouble() * mm, x.captured(2).toDouble() * mm));
    }
    return r;
}

// Fills the fields the chosen checks need and leaves the rest at their defaults. The three dates
// have different years, so a lone 1990 or 2024 on the page tells which date it came from.
SocioDaCarteira Socio()
{
    SocioDaCarteira s;
    s.cdcli = 42;
    s.matricula = u"42"_s;
    s.decli = u"CARLA"_s;
    s.endcli = u"RUA C"_s;
    s.rg = u"MG123"_s;
    s.cpf = u"52998224725"_s;
    s.estadoCivil = u"DIVORCIADO"_s;
    s.tipoSanguineo = u"O+"_s;
    s.nascimento = QDate(1990, 4, 1);
    s.admissao = QDate(2024, 1, 2);
    s.validade = QDate(2026, 12, 31);
    s.dependentes[0] = u"LEO"_s;
    return s;
}

TEST(Carteiras, FieldsWhereTheLayoutPutsThem)
{
    const auto frente = Palavras(CarteirasDoSocio::Imprimir(Socio(), Carteira::Socio, LadoDaCarteira::Frente, {}));
    // Looking up a missing word gives the point (0, 0), which would read as a wrong position; this
    // stops the test first when nothing was printed or read.
    ASSERT_TRUE(frente.contains(u"CARLA"_s));
    EXPECT_NEAR(frente.value(u"CARLA"_s).x(), 14.3, 0.5);
    EXPECT_NEAR(frente.value(u"31/12/2026"_s).x(), 29.4, 0.5);

    // A positions line moves the field; lines of another kind or code do not.
    const PosicoesDasCarteiras p = PosicoesDasCarteiras::Ler(
        u"SE NOME 0100 0200\nSB NOME 0001 0001\nSE XXXX 0001 0001\nSE NASC ---0010 0020 ---0030 0040 ---0050 0060\n"_s);
    // The SE NOME line counts 100 units at 96 to the inch, which is 26.5 mm instead of the default
    // 14.3. Had the SB line been taken, the name would start at about 0.3 mm.
    const auto movida = Palavras(CarteirasDoSocio::Imprimir(Socio(), Carteira::Socio, LadoDaCarteira::Frente, p));
    EXPECT_NEAR(movida.value(u"CARLA"_s).x(), 100 * 25.4 / 96, 0.5);
    EXPECT_NEAR(movida.value(u"42"_s).x(), 24.6, 0.5) << "not in the file: its default";
    const auto verso = Palavras(CarteirasDoSocio::Imprimir(Socio(), Carteira::Socio, LadoDaCarteira::Verso, p));
    EXPECT_TRUE(verso.contains(u"DIVORC"_s)) << "the civil status cut to six on the member's back";
    // A date line holds three pairs, for day, month and year. The year takes the third one, and
    // its 50 units come to 13.2 mm.
    EXPECT_NEAR(verso.value(u"1990"_s).x(), 50 * 25.4 / 96, 0.5);
    // The benefactor's front counts its positions at its 80 % drawing
    // scale, its back as the member's card does.
    const PosicoesDasCarteiras sb = PosicoesDasCarteiras::Ler(
        u"SB NOME 0100 0200\nSB CIND 0100 0200\nSB INSC ---0010 0020 ---0030 0040 ---0050 0060\nSE CIND 0001 0001\n"_s);
    const auto frenteSb = Palavras(CarteirasDoSocio::Imprimir(Socio(), Carteira::Benemerito, LadoDaCarteira::Frente, sb));
    // 80 % of 96 units to the inch is 76.8, so 100 units across are 33.1 mm and, in the next
    // check, 200 down are 66.1 mm. At the plain 96 they would be 26.5 and 52.9, well outside the
    // tolerances.
    EXPECT_NEAR(frenteSb.value(u"CARLA"_s).x(), 100 * 25.4 / 76.8, 0.5);
    EXPECT_NEAR(frenteSb.value(u"CARLA"_s).y(), 200 * 25.4 / 76.8, 1.5);
    EXPECT_NEAR(frenteSb.value(u"2024"_s).x(), 50 * 25.4 / 76.8, 0.5);
    const auto versoSb = Palavras(CarteirasDoSocio::Imprimir(Socio(), Carteira::Benemerito, LadoDaCarteira::Verso, sb));
    EXPECT_NEAR(versoSb.value(u"MG123"_s).x(), 100 * 25.4 / 96, 0.5) << "the SB line, not the SE one";
    const auto benemerito = Palavras(CarteirasDoSocio::Imprimir(Socio(), Carteira::Benemerito, LadoDaCarteira::Verso, {}));
    EXPECT_TRUE(benemerito.contains(u"DIVORCIADO"_s)) << "whole on the benefactor's back";
    // The last argument picks the dependant, counted from zero: 0 is LEO here.
    const auto dependente =
        Palavras(CarteirasDoSocio::Imprimir(Socio(), Carteira::Dependente, LadoDaCarteira::Frente, {}, 0));
    // The dependant's card pads the registration number with zeros to six digits, so 42 is printed
    // as 000042.
    EXPECT_TRUE(dependente.contains(u"000042"_s));
    EXPECT_NEAR(dependente.value(u"LEO"_s).x(), 10 + 68.6, 0.5) << "inside the 10 mm margin";

    SocioDaCarteira letras = Socio();
    // A registration with a letter has no such six-digit form, so printing the dependant's front
    // is refused with an Error.
    letras.matricula = u"A1"_s;
    EXPECT_THROW(CarteirasDoSocio::Imprimir(letras, Carteira::Dependente, LadoDaCarteira::Frente, {}), Error);
    // A letter inside a number makes the reading fail, rather than giving the position 1 or
    // falling back to the default.
    EXPECT_THROW(PosicoesDasCarteiras::Ler(u"SE NOME 01x0 0200"_s), Error);
}

TEST(Carteiras, TheRecordSheetInBothOrientations)
{
    // The second argument chooses portrait when true and landscape when false.
    const auto retrato = Palavras(CarteirasDoSocio::Ficha(Socio(), true, {}));
    EXPECT_NEAR(retrato.value(u"CARLA"_s).x(), 54.5, 0.5);
    EXPECT_NEAR(retrato.value(u"CARLA"_s).y(), 10 + 54.0, 1.5);
    EXPECT_NEAR(retrato.value(u"1990"_s).x(), 173.0, 0.5);
    EXPECT_TRUE(retrato.contains(u"LEO"_s));
    const auto paisagem = Palavras(CarteirasDoSocio::Ficha(Socio(), false, {}));
    // A single dependant is printed without a comma, so the word is plain LEO; with several, the
    // landscape sheet has "LEO," instead.
    EXPECT_NEAR(paisagem.value(u"LEO"_s).x(), 45.5, 0.5);
}

// Every field of a layout, read back whole from the printed page: each
// value distinct, so a field printed in another's place or left out shows.
struct Pagina
{
    // Stays at QSizeF's invalid default of -1 by -1 when no page element is found, so the size
    // checks fail rather than pass by chance.
    QSizeF tamanho; // millimetres
    QMultiHash<QString, QPointF> palavras;
};

// Works as Palavras does and also reads the page size. The size comes from the first page element,
// while the words of every page go into the one hash.
Pagina Ler(const report::Document &d)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"c.pdf"_s);
    report::writePdf(d, pdf);
    QProcess p;
    p.start(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    constexpr double mm = 25.4 / 72.0;
    Pagina r;
    static const QRegularExpression pagina(uR"re(<page width="([\d.]+)" height="([\d.]+)">)re"_s);
    if (const auto m = pagina.match(html); m.hasMatch())
        r.tamanho = QSizeF(m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm);
    static const QRegularExpression palavra(
        uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"_s);
    for (auto m = palavra.globalMatch(html); m.hasNext();) {
        const auto x = m.next();
        r.palavras.insert(x.captured(3), QPointF(x.captured(1).toDouble() * mm, x.captured(2).toDouble() * mm));
    }
    return r;
}

// No value holds a space, because pdftotext would split it into several words: hence RUAC and
// JOAOEMARIA. The days, months and years of the birth and admission dates differ too, so a swap of
// day and month, or of the two dates, changes what is found.
SocioDaCarteira Completo()
{
    SocioDaCarteira s;
    s.cdcli = 7731;
    s.matricula = u"7731"_s;
    s.decli = u"CARLA"_s;
    s.endcli = u"RUAC"_s;
    s.baicli = u"ELDORADO"_s;
    s.cepcli = u"30100000"_s;
    s.fonecli = u"33330000"_s;
    s.rg = u"MG123"_s;
    s.cpf = u"52998224725"_s;
    s.nacionalidade = u"BRASILEIRA"_s;
    s.naturalidade = u"CONTAGEM"_s;
    s.estadoCivil = u"DIVORCIADO"_s;
    s.tipoSanguineo = u"O+"_s;
    s.filiacao = u"JOAOEMARIA"_s;
    s.cnh = u"CNH987"_s;
    s.classificacao = u"AB"_s;
    s.placaNac = u"ABC1D23"_s;
    s.placaMun = u"PM456"_s;
    s.nascimento = QDate(1990, 4, 7);
    s.admissao = QDate(2024, 11, 22);
    s.aprovacao = QDate(2024, 12, 15);
    s.validade = QDate(2026, 12, 31);
    s.dependentes[0] = u"LEO"_s;
    s.dependentes[1] = u"MIA"_s;
    s.dependentes[2] = u"NINA"_s;
    s.dependentes[3] = u"TEO"_s;
    return s;
}

TEST(Carteiras, EveryFieldOfEveryLayoutInItsPlace)
{
    struct Campo
    {
        QString texto;
        double esquerda, topo; // millimetres from the page's top left
    };
    struct Caso
    {
        // Names the layout in failure messages and also picks out the landscape sheet in the loop
        // below, so the text there must match the one in the table.
        const char *layout;
        report::Document documento;
        QSizeF pagina;
        QList<Campo> campos;
    };
    const SocioDaCarteira s = Completo();
    // The record sheet is printed below its 10 mm top margin.
    const QList<Campo> ficha{
        {u"7731"_s, 21.7, 64.2},       {u"CARLA"_s, 54.5, 64.0},     {u"RUAC"_s, 24.3, 71.1},
        {u"07"_s, 156.6, 70.1},        {u"04"_s, 165.6, 70.1},       {u"1990"_s, 173.0, 70.1},
        {u"BRASILEIRA"_s, 87.0, 78.3}, {u"CONTAGEM"_s, 147.1, 77.5}, {u"ELDORADO"_s, 27.3, 78.5},
        {u"30100000"_s, 27.3, 84.9},   {u"52998224725"_s, 78.1, 84.1}, {u"MG123"_s, 145.0, 83.8},
        {u"33330000"_s, 31.5, 91.5},   {u"DIVORCIADO"_s, 102.7, 91.2}, {u"O+"_s, 172.5, 90.4},
        {u"JOAOEMARIA"_s, 30.7, 98.4}, {u"CNH987"_s, 50.8, 104.5},   {u"AB"_s, 109.0, 104.5},
        {u"ABC1D23"_s, 178.9, 103.9},  {u"PM456"_s, 40.5, 111.3},    {u"22"_s, 159.5, 111.3},
        {u"11"_s, 180.2, 111.3},       {u"2024"_s, 198.7, 111.3},    {u"15/12/2024"_s, 113.8, 138.1}};
    // Both orientations put these fields in the same places; they differ in the paper size and in
    // how the dependants are printed.
    QList<Campo> retrato = ficha, paisagem = ficha;
    // Portrait gives each of the first three dependants a line of its own. TEO is left out of the
    // list on purpose: the word comparison at the end fails if he is printed.
    retrato << Campo{u"LEO"_s, 45.5, 118.0} << Campo{u"MIA"_s, 45.5, 124.8} << Campo{u"NINA"_s, 45.5, 132.0};
    paisagem << Campo{u"LEO,"_s, 45.5, 118.0};
    // The backs of the member's and the benefactor's cards share these four places.
    const QList<Campo> dependentes{
        {u"LEO"_s, 9.8, 39.2}, {u"MIA"_s, 9.8, 42.1}, {u"NINA"_s, 9.8, 46.0}, {u"TEO"_s, 9.8, 50.8}};
    QList<Campo> versoDoSocio{{u"MG123"_s, 9.8, 10.6},      {u"07"_s, 53.7, 10.6},     {u"04"_s, 63.5, 10.6},
                              {u"1990"_s, 73.6, 10.6},      {u"BRASILEIRA"_s, 24.6, 19.6}, {u"DIVORC"_s, 68.5, 19.6},
                              {u"O+"_s, 24.6, 27.3},        {u"22"_s, 58.7, 28.0},     {u"11"_s, 65.6, 28.0},
                              {u"2024"_s, 73.3, 28.0}};
    versoDoSocio << dependentes;
    // The civil status is expected whole here, while the member's back above has it cut to DIVORC.
    QList<Campo> versoDoBenemerito{{u"MG123"_s, 9.8, 4.8},         {u"52998224725"_s, 9.5, 11.1},
                                   {u"07"_s, 9.3, 16.7},           {u"04"_s, 20.1, 16.7},
                                   {u"1990"_s, 29.1, 16.7},        {u"BRASILEIRA"_s, 9.5, 24.3},
                                   {u"DIVORCIADO"_s, 53.4, 24.3},  {u"O+"_s, 9.5, 32.0}};
    versoDoBenemerito << dependentes;
    // The dependant's front is asked for index 2, so it must show NINA, with 7731 padded to
    // 007731. Its back has no fields, which makes any word read from it a failure.
    const QList<Caso> casos{
        {"record sheet, portrait", CarteirasDoSocio::Ficha(s, true, {}), {215.9, 279.4}, retrato},
        {"record sheet, landscape", CarteirasDoSocio::Ficha(s, false, {}), {279.4, 215.9}, paisagem},
        {"member card, front", CarteirasDoSocio::Imprimir(s, Carteira::Socio, LadoDaCarteira::Frente, {}),
         {210.1, 297.1},
         {{u"CARLA"_s, 14.3, 34.4}, {u"7731"_s, 24.6, 41.0}, {u"31/12/2026"_s, 29.4, 48.9}}},
        {"member card, back", CarteirasDoSocio::Imprimir(s, Carteira::Socio, LadoDaCarteira::Verso, {}),
         {210.1, 297.1}, versoDoSocio},
        {"benefactor card, front", CarteirasDoSocio::Imprimir(s, Carteira::Benemerito, LadoDaCarteira::Frente, {}),
         {210.0, 297.0},
         {{u"CARLA"_s, 7.9, 31.1}, {u"7731"_s, 7.9, 37.4}, {u"RUAC"_s, 7.9, 43.3},
          {u"22"_s, 7.9, 54.9}, {u"11"_s, 16.9, 54.9}, {u"2024"_s, 27.5, 54.9}}},
        {"benefactor card, back", CarteirasDoSocio::Imprimir(s, Carteira::Benemerito, LadoDaCarteira::Verso, {}),
         {210.0, 297.0}, versoDoBenemerito},
        // Inside its 10 mm margins.
        {"dependant card, front", CarteirasDoSocio::Imprimir(s, Carteira::Dependente, LadoDaCarteira::Frente, {}, 2),
         {210.0, 297.0},
         {{u"NINA"_s, 78.6, 32.5}, {u"007731"_s, 98.0, 39.5}, {u"31/12/2026"_s, 85.0, 49.5}}},
        {"dependant card, back", CarteirasDoSocio::Imprimir(s, Carteira::Dependente, LadoDaCarteira::Verso, {}),
         {139.4, 130.2}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.layout);
        const Pagina p = Ler(c.documento);
        EXPECT_NEAR(p.tamanho.width(), c.pagina.width(), 0.5);
        EXPECT_NEAR(p.tamanho.height(), c.pagina.height(), 0.5);
        // QMultiHash::keys() repeats a key for each of its values, so a word printed twice also
        // shows up in the final comparison.
        QStringList esperadas, lidas = p.palavras.keys();
        for (const Campo &campo : c.campos) {
            esperadas << campo.texto;
            const QList<QPointF> onde = p.palavras.values(campo.texto);
            // Exactly one place is required before first() is called. A failed ASSERT leaves the
            // test function, so the layouts after this one are not looked at.
            ASSERT_EQ(onde.size(), 1) << campo.texto.toStdString();
            EXPECT_NEAR(onde.first().x(), campo.esquerda, 0.5) << campo.texto.toStdString();
            EXPECT_NEAR(onde.first().y(), campo.topo, 1.5) << campo.texto.toStdString();
        }
        // layout is a char pointer; comparing it as a string_view compares the text, not the
        // addresses.
        if (c.layout == std::string_view("record sheet, landscape"))
            esperadas << u"MIA,"_s << u"NINA,"_s << u"TEO"_s; // the one dependants field runs on
        // The hash gives its keys in no fixed order, so both lists are sorted before they are
        // compared.
        esperadas.sort();
        lidas.sort();
        EXPECT_EQ(lidas, esperadas) << "nothing printed but the layout's fields";
    }
}

} // namespace
} // namespace vx::test
