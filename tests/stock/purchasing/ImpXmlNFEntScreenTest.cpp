/*
 * Drives the supplier-invoice import screen with real clicks, keystrokes and focus changes, then
 * checks what its grids show, what the note in memory holds and what the database records. The
 * fixture builds a fresh screen and note file for each test; most tests load that file through the
 * path box, edit cells as a user would and may go on to import. Message boxes, modal dialogs and
 * product lookups are scripted through `caixas`, `modais` and `dialogos`, and the reply has to be
 * queued before the action that raises them. The tables of edits pair each typed text with the
 * query and value that prove it was recorded, so one loop types them and another verifies them.
 */
#include "core/ui/TStyles.h"
#include "core/util/Error.h"
#include "fiscal/nfe/forms/PainelSefaz.h"
#include "stock/forms/TF_ImpXmlNFEnt.h"
#include "tests/stock/purchasing/NotaDoFornecedorDeTeste.h"
#include "tests/stock/purchasing/TelaDoRecebimentoTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The import screen on its own with the supplier's note read from its file.
class ImpXmlNFEntScreenTest : public TelaDoRecebimentoTest
{
protected:
    // Builds the screen last, once the base fixture, the session values and the note file exist. A
    // test starts with the screen shown and active but with no note loaded, so one that needs rows
    // calls carregar() first.
    void SetUp() override
    {
        TelaDoRecebimentoTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be tested here as well. Without this the code below would go on to use a database that
        // may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both session fields get the same value, and they get it before the screen is constructed
        // with this context.
        contexto.sessao.ibgematriz = contexto.sessao.ibgeemplog = 1302603;
        nota = std::make_unique<NotaDoFornecedor>(db(), home.path());
        tela = std::make_unique<stock::TF_ImpXmlNFEnt>(contexto);
        tela->resize(1200, 700);
        tela->show();
        // QApplication::focusWidget() answers for the active window. Without an active one it
        // returns null, and editar() and the focus checks would find nothing.
        QApplication::setActiveWindow(tela.get());
    }
    // Undoes SetUp in reverse: first the screen, then the note, then the base fixture whose
    // context and database they were given. GoogleTest calls this even after SetUp returned early;
    // both pointers are then null and resetting them does nothing.
    void TearDown() override
    {
        tela.reset();
        nota.reset();
        TelaDoRecebimentoTest::TearDown();
    }

    // Types the path into the box, which must still be empty because keyClicks adds to what is
    // there, and presses the load button. The ASSERTs return from this helper alone, so callers
    // wrap it in ASSERT_NO_FATAL_FAILURE to stop their own test as well.
    void carregar()
    {
        tela->edtCaminhoDaPasta->setFocus();
        QTest::keyClicks(tela->edtCaminhoDaPasta, nota->arquivo);
        QTest::mouseClick(tela->btnCarregarXml, Qt::LeftButton);
        // The test note gives one invoice row and two item rows. On a failure the texts of the
        // message boxes raised so far are printed, which usually tells why the file was not read.
        ASSERT_EQ(tela->DBGrid1->rowCount(), 1) << caixas.texts().join(u" | "_s).toStdString();
        ASSERT_EQ(tela->DBGrid2->rowCount(), 2);
    }

    // Captions from left to right, so a comparison with a full list checks presence, spelling and
    // order at once. Each column needs a header item.
    static QStringList titulos(const QTableWidget *g)
    {
        QStringList t;
        for (int c = 0; c < g->columnCount(); ++c)
            t << g->horizontalHeaderItem(c)->text();
        return t;
    }
    // Finds a column by its exact caption, case included, so "vICMS" and "VlIcms" stay apart. An
    // unknown caption gives -1 and a non-fatal failure; item() then returns null for that column,
    // which celula() shows as "<vazia>" and editar() stops on.
    static int coluna(const QTableWidget *g, const QString &titulo)
    {
        const int c = int(titulos(g).indexOf(titulo));
        EXPECT_GE(c, 0) << titulo.toStdString();
        return c;
    }
    // Returns the displayed text. A cell without an item gives "<vazia>", so it cannot be mistaken
    // for a cell whose item holds an empty text.
    static QString celula(const QTableWidget *g, const QString &titulo, int linha = 0)
    {
        const QTableWidgetItem *it = g->item(linha, coluna(g, titulo));
        return it ? it->text() : u"<vazia>"_s;
    }
    // Double-clicks the cell, types over what it shows and leaves it with Enter.
    void editar(QTableWidget *g, const QString &titulo, const QString &texto, int linha = 0)
    {
        // Work still queued by an earlier step runs first, so that the item and its rectangle are
        // taken from a settled grid.
        QCoreApplication::processEvents();
        QTableWidgetItem *it = g->item(linha, coluna(g, titulo));
        ASSERT_NE(it, nullptr) << titulo.toStdString();
        g->setFocus();
        // The mouse events below use viewport coordinates, so a column outside the visible part
        // must be scrolled in before its rectangle is read.
        g->scrollToItem(it);
        const QPoint meio = g->visualItemRect(it).center();
        // The single click makes the cell current, and the double-click then asks the grid for its
        // editor.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, meio);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, meio);
        // The editor is found through the focus, since the grid creates it on demand. The ancestor
        // check below rejects another line edit that happens to have the focus, such as the path
        // box.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << titulo.toStdString() << ": no editor";
        ASSERT_TRUE(g->isAncestorOf(editor)) << titulo.toStdString();
        // Selecting and deleting comes before typing so that an empty `texto` really clears the
        // cell; keyClicks with an empty string sends no key at all.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt's item delegate commits the value on Return through a queued call, so events must run
        // before the caller reads the cell. A message box about a refused value can also appear
        // here, which is why its answer has to be queued before editar() is called.
        QCoreApplication::processEvents();
    }
    // Imports the loaded note through the button and requires the success message. The
    // authorisation check is replaced by a callback that reports a match for whichever note it
    // gets, so the outcome does not depend on a reply from SEFAZ.
    void importar()
    {
        tela->DefinirConferencia([](const stock::NFeDoFornecedor &) {
            return nfe::ConferenciaDaAutorizacao{nfe::ConferenciaDaAutorizacao::Situacao::Confere,
                                                 u"SEFAZ: 100 - Autorizado o uso da NF-e."_s};
        });
        // The answer is queued before the click because the import shows its message while the
        // click is still being handled.
        caixas.answer(u"OK"_s);
        QTest::mouseClick(tela->btnImportar, Qt::LeftButton);
        ASSERT_EQ(caixas.last().text, u"Nota Fiscal Importada com Sucesso!"_s) << caixas.texts().join(u" | "_s).toStdString();
    }

    // Supplies `arquivo`, the path that carregar() types and that two tests open or choose
    // directly.
    std::unique_ptr<NotaDoFornecedor> nota;
    std::unique_ptr<stock::TF_ImpXmlNFEnt> tela;
};

// Both grids hold every field of the screen, in its order, with its
// captions; the invoice's values in their formats, the item's ICMS among
// them (item 1: base 1.200,00 at 18 %, 216,00).
TEST_P(ImpXmlNFEntScreenTest, ColunasDasGradesNaOrdemEComOsValoresDaNota)
{
    ASSERT_NO_FATAL_FAILURE(carregar());
    // The whole list is compared, so a column added, dropped, renamed or moved fails here. Several
    // amounts appear twice under different captions, for instance "SUBTOTAL" and "vProd".
    EXPECT_EQ(titulos(tela->DBGrid1),
              (QStringList{u"Nota"_s,       u"Modelo"_s,    u"Serie"_s,     u"Emissao"_s,     u"Fornecedor"_s,
                           u"CNPJ"_s,       u"IE"_s,        u"FONE"_s,      u"SUBTOTAL"_s,    u"DESC"_s,
                           u"TOTAL"_s,      u"ENDERECO"_s,  u"COMPLEMENTO"_s, u"NUMERO"_s,    u"BAIRRO"_s,
                           u"CIDADE"_s,     u"UF"_s,        u"CEP"_s,       u"Natureza da Operação"_s,
                           u"BCALCST"_s,    u"ICMSST"_s,    u"ICMSDeson"_s, u"BCALCICMS"_s,   u"VlIcms"_s,
                           u"BCALCPIS"_s,   u"vlPis"_s,     u"BCALCCofins"_s, u"vlCOFINS"_s,  u"DTSaiEnt"_s,
                           u"vFrete"_s,     u"ChaveNFe"_s,  u"Protocolo"_s, u"Recibo"_s,      u"Fantasia"_s,
                           u"xMotivo"_s,    u"CRT"_s,       u"vBC"_s,       u"vICMS"_s,       u"vICMSDeson"_s,
                           u"vFCP"_s,       u"vBCST"_s,     u"vST"_s,       u"vFCPST"_s,      u"vFCPSTRet"_s,
                           u"vProd"_s,      u"vSeg"_s,      u"vDesc"_s,     u"vII"_s,         u"vIPI"_s,
                           u"vIPIDevol"_s,  u"vPIS"_s,      u"vCOFINS"_s,   u"vOutro"_s,      u"vNF"_s,
                           u"CODIBGE"_s,    u"ModFrete"_s}));
    // The captions are matched by case too: "CST_ICMS" and "cst", or "ICMS" and "vICMS", are
    // separate columns.
    EXPECT_EQ(titulos(tela->DBGrid2),
              (QStringList{u"Código"_s,  u"cEANTrib"_s, u"Descrição"_s, u"FATOR X"_s,  u"uTrib"_s,    u"qTrib"_s,
                           u"vUnTrib"_s, u"Preço"_s,    u"Desc."_s,     u"Total"_s,    u"NCM"_s,      u"CFOP"_s,
                           u"CEST"_s,    u"CSOSN"_s,    u"CST_ICMS"_s,  u"PercICMS"_s, u"ICMS"_s,     u"PercIPI"_s,
                           u"IPI"_s,     u"CST_PIS"_s,  u"PercPIS"_s,   u"PIS"_s,      u"CST_COFINS"_s,
                           u"PercCofins"_s, u"COFINS"_s, u"RedBC"_s,    u"cstOrig"_s,  u"orig"_s,     u"cst"_s,
                           u"pICMS"_s,   u"vICMS"_s,    u"pRedBC"_s,    u"Barcode"_s,  u"UND"_s,      u"QTDE"_s}));

    // Editable but for the access key and the two values the factor derives.
    const auto fixas = [](const QTableWidget *g) {
        // The flags are read from the items of row 0, so the grid must already hold a loaded row
        // with an item in each column.
        QStringList t;
        for (int c = 0; c < g->columnCount(); ++c)
            if (!(g->item(0, c)->flags() & Qt::ItemIsEditable))
                t << g->horizontalHeaderItem(c)->text();
        return t;
    };
    EXPECT_EQ(fixas(tela->DBGrid1), QStringList{u"ChaveNFe"_s});
    EXPECT_EQ(fixas(tela->DBGrid2), (QStringList{u"qTrib"_s, u"vUnTrib"_s}));

    // The texts are compared as displayed: dates as DD/MM/YYYY, amounts with a point for thousands
    // and a comma for decimals. The totals agree with each other: 1.616,10 of products less 34,50
    // of discount is 1.581,60.
    const QList<std::pair<const char16_t *, const char16_t *>> daNota{
        {u"Nota", u"12345"},          {u"Modelo", u"55"},          {u"Serie", u"1"},
        {u"Emissao", u"10/05/2024"},   {u"CNPJ", u"11222333000181"}, {u"IE", u"111222333444"},
        {u"FONE", u"1133334444"},     {u"SUBTOTAL", u"1.616,10"},  {u"DESC", u"34,50"},
        {u"TOTAL", u"1.581,60"},      {u"COMPLEMENTO", u"GALPAO 3"}, {u"NUMERO", u"1500"},
        {u"CEP", u"3010000"},         {u"BCALCICMS", u"1.200,00"}, {u"VlIcms", u"216,00"},
        {u"BCALCPIS", u"0,00"},       {u"vlPis", u"19,80"},        {u"BCALCCofins", u"0,00"},
        {u"vlCOFINS", u"91,20"},      {u"DTSaiEnt", u"10/05/2024"}, {u"vFrete", u"0,00"},
        {u"ChaveNFe", u"NFe35240511222333000181550010000123451123456786"},
        {u"Protocolo", u"135240000123456"}, {u"Recibo", u""},      {u"Fantasia", u"DISPAL"},
        {u"xMotivo", u"Autorizado o uso da NF-e"}, {u"CRT", u"3"},  {u"vBC", u"1.200,00"},
        {u"vICMS", u"216,00"},        {u"vProd", u"1.616,10"},     {u"vNF", u"1.581,60"},
        {u"CODIBGE", u"3550308"},     {u"ModFrete", u"0"}};
    for (const auto &[titulo, valor] : daNota)
        EXPECT_EQ(celula(tela->DBGrid1, QString::fromUtf16(titulo)), QString::fromUtf16(valor))
            << QString::fromUtf16(titulo).toStdString();

    // Item 1 can be followed by hand. The quantity 10 times the factor 6 gives qTrib 60, and
    // 123,45 ÷ 6 gives vUnTrib 20,575, shown with three decimals. The total 10 × 123,45 is
    // 1.234,50; less 34,50 that leaves a base of 1.200,00, on which 18 % is 216,00, 1,65 % is
    // 19,80 and 7,60 % is 91,20.
    const QList<std::pair<const char16_t *, const char16_t *>> doItem{
        {u"FATOR X", u"6"},      {u"qTrib", u"60"},      {u"vUnTrib", u"20,575"}, {u"Preço", u"123,45"},
        {u"Desc.", u"34,50"},    {u"Total", u"1.234,50"}, {u"CST_ICMS", u"000"},  {u"PercICMS", u"18,00"},
        {u"ICMS", u"216,00"},    {u"PercIPI", u"0,00"},  {u"CST_PIS", u"01"},     {u"PercPIS", u"1,65"},
        {u"PIS", u"19,80"},      {u"CST_COFINS", u"01"}, {u"PercCofins", u"7,60"}, {u"COFINS", u"91,20"},
        {u"RedBC", u"0,00"},     {u"cstOrig", u"0"},     {u"orig", u"0"},         {u"cst", u"000"},
        {u"pICMS", u"18,00"},    {u"vICMS", u"216,00"},  {u"pRedBC", u"0,00"},    {u"Barcode", u"7891000100103"},
        {u"UND", u"FD"},         {u"QTDE", u"10,00"}};
    for (const auto &[titulo, valor] : doItem)
        EXPECT_EQ(celula(tela->DBGrid2, QString::fromUtf16(titulo)), QString::fromUtf16(valor))
            << QString::fromUtf16(titulo).toStdString();
    EXPECT_EQ(celula(tela->DBGrid2, u"PercICMS"_s, 1), u"0,00"_s) << "item 2 is ICMS 60, charged before";
    EXPECT_EQ(celula(tela->DBGrid2, u"CST_ICMS"_s, 1), u"060"_s);
    // An item's alignment can carry vertical flags as well; the mask keeps the horizontal part so
    // that it can be compared with AlignRight alone.
    const auto alinhamento = [this](const QString &titulo) {
        return Qt::Alignment(tela->DBGrid2->item(0, coluna(tela->DBGrid2, titulo))->textAlignment()) &
               Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alinhamento(u"CSOSN"_s), Qt::AlignRight);
    EXPECT_EQ(alinhamento(u"CST_ICMS"_s), Qt::AlignRight);
}

// What the user types in a column, and where the recorded entry shows it.
// A column with a twin (a copy of the same value, "TOTAL" and vNF) is typed
// in both, one after the other: the first edit shows in the twin at once,
// the second reaches the entry.
struct Edicao
{
    // Header caption by which coluna() finds the cell; it must match exactly.
    const char16_t *titulo;
    // Typed key by key into the editor. The tables mix notations on purpose of coverage:
    // "1.150,00" and "2,5" use the comma for decimals while "1579.5" uses the point, and all are
    // expected to be understood.
    const char16_t *digitado;
    const char16_t *gemea = nullptr; // the twin column, which shows it at once
    // Left null when the column is not looked up in the entry: either a later edit of its twin
    // replaces the value, or the test checks it elsewhere, as with "Protocolo" in the note on
    // screen.
    const char16_t *sql = nullptr;   // the entry's value, `?` the note's NrReq
    // Selects the comparison: Texto compares trimmed strings, Valor compares Currency values so
    // that trailing zeros do not matter, and Dia compares the date without its time.
    enum Tipo { Texto, Valor, Dia } tipo = Texto;
    // Required whenever `sql` is set. Amounts are written with a decimal point and dates in ISO
    // form. It can differ from what was typed because the import converts some values: CFOP 6102
    // is stored as 2102, and the phone 1199998888 as 99998888.
    const char16_t *gravado = nullptr;
};

// The argument must itself be a u"" literal, since the query is formed by the compiler joining
// adjacent literals; a variable would not compile.
#define DA_NOTA(coluna) u"SELECT " coluna u" FROM T_PDC WHERE NrReq = ?"
// Reads the supplier row that the note points to, so it checks both the link in T_PDC and the data
// written to T_FOR.
#define DO_FORNECEDOR(coluna) u"SELECT f." coluna u" FROM T_FOR f JOIN T_PDC p ON p.CodFor = f.CDFOR WHERE p.NrReq = ?"
// The line is found by the item code typed in the "Código" column. If that edit did not reach the
// entry, the queries built from this macro would find no row.
#define DO_ITEM(coluna) u"SELECT " coluna u" FROM T_ITPDC WHERE NRREQ = ? AND CDITEMNF = 'ARZ-5'"
// Reaches the product through the CDITEM of the recorded line, so it also requires the entry line
// to be linked to a registered product.
#define DO_PRODUTO(coluna) \
    u"SELECT i." coluna u" FROM T_ITENS i JOIN T_ITPDC l ON l.CDITEM = i.CDITEM WHERE l.NRREQ = ? AND l.CDITEMNF = 'ARZ-5'"

// Rows are typed in this order and the order matters. With twins the later edit wins: "SUBTOTAL"
// gets 1.620,00, then "vProd" gets 1625, and VL_MERC must hold 1625. "ENDERECO" has no query of
// its own, since ENDFOR joins street and number and is checked on the "NUMERO" row as "RUA NOVA
// 77". "ModFrete" typed as 1 is stored in tpfre as F. A new editable column needs a row here, or
// the coverage loop in the test fails.
const Edicao kEdicoesDaNota[] = {
    {u"Nota", u"54321", nullptr, DA_NOTA(u"nrNFC"), Edicao::Texto, u"54321"},
    {u"Modelo", u"65", nullptr, DA_NOTA(u"modelo"), Edicao::Texto, u"65"},
    {u"Serie", u"3", nullptr, DA_NOTA(u"serie"), Edicao::Texto, u"3"},
    {u"Emissao", u"09/05/2024", nullptr, DA_NOTA(u"DTEMI"), Edicao::Dia, u"2024-05-09"},
    {u"Fornecedor", u"DISTRIBUIDORA NOVA ERA", nullptr, DO_FORNECEDOR(u"DEFOR"), Edicao::Texto,
     u"DISTRIBUIDORA NOVA ERA"},
    {u"CNPJ", u"11222333000190", nullptr, DA_NOTA(u"CGCFOR"), Edicao::Texto, u"11222333000190"},
    {u"IE", u"111222333445", nullptr, DA_NOTA(u"IEFOR"), Edicao::Texto, u"111222333445"},
    {u"FONE", u"1199998888", nullptr, DO_FORNECEDOR(u"FONEFOR"), Edicao::Texto, u"99998888"},
    {u"SUBTOTAL", u"1.620,00", u"vProd"},
    {u"vProd", u"1625", u"SUBTOTAL", DA_NOTA(u"VL_MERC"), Edicao::Valor, u"1625"},
    {u"DESC", u"40,00", u"vDesc"},
    {u"vDesc", u"41", u"DESC", DA_NOTA(u"vlDesc"), Edicao::Valor, u"41"},
    {u"TOTAL", u"1.580,00", u"vNF"},
    {u"vNF", u"1579.5", u"TOTAL", DA_NOTA(u"totnf"), Edicao::Valor, u"1579.5"},
    {u"ENDERECO", u"RUA NOVA", nullptr},
    {u"NUMERO", u"77", nullptr, DO_FORNECEDOR(u"ENDFOR"), Edicao::Texto, u"RUA NOVA 77"},
    {u"COMPLEMENTO", u"SALA 2", nullptr, DO_FORNECEDOR(u"COMPEND"), Edicao::Texto, u"SALA 2"},
    {u"BAIRRO", u"MOOCA", nullptr, DO_FORNECEDOR(u"BAIFOR"), Edicao::Texto, u"MOOCA"},
    {u"CIDADE", u"GUARULHOS", nullptr, DO_FORNECEDOR(u"CIDFOR"), Edicao::Texto, u"GUARULHOS"},
    {u"UF", u"RJ", nullptr, DA_NOTA(u"ESTFOR"), Edicao::Texto, u"RJ"},
    {u"CEP", u"07000000", nullptr, DO_FORNECEDOR(u"CEPFOR"), Edicao::Texto, u"07000000"},
    {u"Natureza da Operação", u"COMPRA PARA REVENDA", nullptr, DA_NOTA(u"natOp"), Edicao::Texto,
     u"COMPRA PARA REVENDA"},
    {u"BCALCST", u"10", u"vBCST"},
    {u"vBCST", u"11", u"BCALCST", DA_NOTA(u"VL_BC_ICMS_ST"), Edicao::Valor, u"11"},
    {u"ICMSST", u"2", u"vST"},
    {u"vST", u"2,5", u"ICMSST", DA_NOTA(u"VL_ICMS_ST"), Edicao::Valor, u"2.5"},
    {u"ICMSDeson", u"3", u"vICMSDeson"},
    {u"vICMSDeson", u"3,25", u"ICMSDeson", DA_NOTA(u"vICMSDeson"), Edicao::Valor, u"3.25"},
    {u"BCALCICMS", u"1.100,00", u"vBC"},
    {u"vBC", u"1.150,00", u"BCALCICMS", DA_NOTA(u"BCALC"), Edicao::Valor, u"1150"},
    {u"VlIcms", u"198", u"vICMS"},
    {u"vICMS", u"207", u"VlIcms", DA_NOTA(u"VL_ICMS"), Edicao::Valor, u"207"},
    {u"BCALCPIS", u"1.200,00"},
    {u"vlPis", u"20", u"vPIS"},
    {u"vPIS", u"21", u"vlPis", DA_NOTA(u"VL_PIS"), Edicao::Valor, u"21"},
    {u"BCALCCofins", u"1.200,00"},
    {u"vlCOFINS", u"92", u"vCOFINS"},
    {u"vCOFINS", u"93", u"vlCOFINS", DA_NOTA(u"VL_COFINS"), Edicao::Valor, u"93"},
    {u"DTSaiEnt", u"11/05/2024", nullptr, DA_NOTA(u"DTENT"), Edicao::Dia, u"2024-05-11"},
    {u"vFrete", u"15", nullptr, DA_NOTA(u"VLFRETE"), Edicao::Valor, u"15"},
    {u"Protocolo", u"135240000999999"},
    {u"Recibo", u"351000000012345"},
    {u"Fantasia", u"NOVA ERA"},
    {u"xMotivo", u"Autorizado"},
    {u"CRT", u"1", nullptr, DA_NOTA(u"CRT"), Edicao::Texto, u"1"},
    {u"vFCP", u"0,5", nullptr, DA_NOTA(u"vFCP"), Edicao::Valor, u"0.5"},
    {u"vFCPST", u"0,6", nullptr, DA_NOTA(u"vFCPST"), Edicao::Valor, u"0.6"},
    {u"vFCPSTRet", u"0,7", nullptr, DA_NOTA(u"vFCPSTRet"), Edicao::Valor, u"0.7"},
    {u"vSeg", u"4", nullptr, DA_NOTA(u"VLSEGURO"), Edicao::Valor, u"4"},
    {u"vII", u"1"},
    {u"vIPI", u"5", nullptr, DA_NOTA(u"VL_IPI"), Edicao::Valor, u"5"},
    {u"vIPIDevol", u"1"},
    {u"vOutro", u"6", nullptr, DA_NOTA(u"despesas"), Edicao::Valor, u"6"},
    {u"CODIBGE", u"3518800", nullptr, DO_FORNECEDOR(u"CDCIDADE"), Edicao::Texto, u"3518800"},
    {u"ModFrete", u"1", nullptr, DA_NOTA(u"tpfre"), Edicao::Texto, u"F"},
};

// Item 1 becomes a new product "ARZ-5" (no bar code, supplier code or
// description of the register matches it any more).
const Edicao kEdicoesDoItem[] = {
    {u"Código", u"ARZ-5", nullptr, DO_ITEM(u"CDITEMNF"), Edicao::Texto, u"ARZ-5"},
    {u"cEANTrib", u"7891000100110", nullptr, DO_PRODUTO(u"BARCODEIT"), Edicao::Texto, u"7891000100110"},
    {u"Descrição", u"ARROZ AGULHINHA 5KG", nullptr, DO_PRODUTO(u"DEITEM"), Edicao::Texto, u"ARROZ AGULHINHA 5KG"},
    {u"FATOR X", u"5", nullptr, DO_ITEM(u"FATCONV"), Edicao::Valor, u"5"},
    {u"uTrib", u"PC", nullptr, DO_PRODUTO(u"UNDVEN"), Edicao::Texto, u"PC"},
    {u"Preço", u"120", nullptr, DO_ITEM(u"PRECORIG"), Edicao::Valor, u"120"},
    {u"Desc.", u"30", nullptr, DO_ITEM(u"vDesc"), Edicao::Valor, u"30"},
    {u"Total", u"1.200,00", nullptr, DO_ITEM(u"vProd"), Edicao::Valor, u"1200"},
    {u"NCM", u"10063011", nullptr, DO_PRODUTO(u"CODNCM"), Edicao::Texto, u"10063011"},
    {u"CFOP", u"6102", nullptr, DO_ITEM(u"CFOP"), Edicao::Texto, u"2102"},
    {u"CEST", u"1700200", nullptr, DO_PRODUTO(u"CEST"), Edicao::Texto, u"1700200"},
    {u"CSOSN", u"102"},
    {u"CST_ICMS", u"020", nullptr, DO_ITEM(u"CST"), Edicao::Texto, u"20"},
    {u"PercICMS", u"12", u"pICMS"},
    {u"ICMS", u"144", u"vICMS"},
    {u"PercIPI", u"5", nullptr, DO_ITEM(u"IPI"), Edicao::Valor, u"5"},
    {u"IPI", u"60", nullptr, DO_ITEM(u"VL_IPI"), Edicao::Valor, u"60"},
    {u"CST_PIS", u"50"},
    {u"PercPIS", u"1"},
    {u"PIS", u"12"},
    {u"CST_COFINS", u"50"},
    {u"PercCofins", u"3"},
    {u"COFINS", u"36"},
    {u"RedBC", u"5"},
    {u"cstOrig", u"2"},
    {u"orig", u"2", nullptr, DO_ITEM(u"Orig"), Edicao::Texto, u"2"},
    // No CST left: the entry's CST comes from the CSOSN, 102 read as 040.
    {u"cst", u"", nullptr, DO_ITEM(u"CSTCMP"), Edicao::Texto, u"040"},
    {u"pICMS", u"17", u"PercICMS", DO_ITEM(u"ALIQNF"), Edicao::Valor, u"17"},
    {u"vICMS", u"150", u"ICMS", DO_ITEM(u"VL_ICMS"), Edicao::Valor, u"150"},
    {u"pRedBC", u"10", nullptr, DO_ITEM(u"VL_RED_BC"), Edicao::Valor, u"120"},
    {u"Barcode", u"7891000100127", nullptr, DO_ITEM(u"ITBARCODE"), Edicao::Texto, u"7891000100127"},
    {u"UND", u"CX", nullptr, DO_ITEM(u"UNDCMP"), Edicao::Texto, u"CX"},
    {u"QTDE", u"12", nullptr, DO_ITEM(u"QTDCMP"), Edicao::Valor, u"12"},
};

// Every editable column of both grids typed by the user, then the import:
// the entry, its supplier and its new product hold what was typed.
TEST_P(ImpXmlNFEntScreenTest, CadaColunaEditadaChegaAEntrada)
{
    ASSERT_NO_FATAL_FAILURE(carregar());
    // Collects the captions typed in, for the later check that no editable column was left out of
    // the tables.
    QStringList editadas;
    // `edicoes` is a generic reference parameter so that each table arrives as an array with its
    // size, which the range-for needs; the two tables have different lengths.
    const auto editarTodas = [&](QTableWidget *g, const auto &edicoes) {
        for (const Edicao &e : edicoes) {
            const QString titulo = QString::fromUtf16(e.titulo), digitado = QString::fromUtf16(e.digitado);
            editar(g, titulo, digitado);
            editadas << titulo;
            // The twin is compared with the text the edited cell now shows, not with the typed
            // characters, because the grid may format the value after the edit.
            if (e.gemea)
                EXPECT_EQ(celula(g, QString::fromUtf16(e.gemea)), celula(g, titulo))
                    << titulo.toStdString() << " shows in its twin";
        }
    };
    editarTodas(tela->DBGrid1, kEdicoesDaNota);
    // Some item values are converted when recorded. "CST_ICMS" typed as 020 is stored as 20, and
    // "pRedBC" typed as 10 is stored in VL_RED_BC as 120, an amount equal to 10 % of 1.200,00.
    // "PercICMS" and "ICMS" are overwritten later by their twins, so the entry must hold 17 and
    // 150 rather than 12 and 144.
    editarTodas(tela->DBGrid2, kEdicoesDoItem);
    // No box may have appeared: neither the loading nor any of the edits raised a message, so none
    // of the typed values was refused with one.
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();

    // Every editable column was typed in.
    for (QTableWidget *g : {tela->DBGrid1, tela->DBGrid2})
        for (int c = 0; c < g->columnCount(); ++c)
            if (g->item(0, c)->flags() & Qt::ItemIsEditable)
                EXPECT_TRUE(editadas.contains(g->horizontalHeaderItem(c)->text()))
                    << g->horizontalHeaderItem(c)->text().toStdString();

    // The factor, the quantity and the price give the taxable quantity and
    // unit price: 12 × 5 and 120 ÷ 5.
    EXPECT_EQ(celula(tela->DBGrid2, u"qTrib"_s), u"60"_s);
    EXPECT_EQ(celula(tela->DBGrid2, u"vUnTrib"_s), u"24"_s);
    // The product total is worked out from quantity, price and discount, not from the typed
    // "Total". Here 1.440,00 − 30 + 381,60 gives 1.791,60, whereas the typed 1.200,00 would have
    // given 1.551,60. The 381,60 is item 2, left unedited.
    EXPECT_EQ(tela->lbtotalProdutos->text(), u"1.791,60"_s) << "120 × 12 − 30 + 381,60";

    // What no column of the entry keeps stays with the note on screen.
    const stock::NFeDoFornecedor &n = *tela->Nota();
    // These columns have neither a query nor a twin in kEdicoesDaNota, so the comparisons with the
    // note in memory are what proves that their edits arrived.
    EXPECT_EQ(n.BCALCPIS, m("1200"));
    EXPECT_EQ(n.BCALCCofins, m("1200"));
    EXPECT_EQ(n.Protocolo, u"135240000999999"_s);
    EXPECT_EQ(n.Recibo, u"351000000012345"_s);
    EXPECT_EQ(n.xFant, u"NOVA ERA"_s);
    EXPECT_EQ(n.xMotivo, u"Autorizado"_s);
    EXPECT_EQ(n.vII, m("1"));
    EXPECT_EQ(n.vIPIDevol, m("1"));
    const stock::ItemDaNFe &i = n.itens.at(0);
    // The same holds for the item columns without a query. The CSOSN has a second effect, checked
    // after the import: with "cst" left blank, 102 produces the recorded 040.
    EXPECT_EQ(i.CSOSN, u"102"_s);
    EXPECT_EQ(i.CST_PIS, u"50"_s);
    EXPECT_EQ(i.pPIS, m("1"));
    EXPECT_EQ(i.vPIS, m("12"));
    EXPECT_EQ(i.CST_COFINS, u"50"_s);
    EXPECT_EQ(i.pCOFINS, m("3"));
    EXPECT_EQ(i.vCOFINS, m("36"));
    EXPECT_EQ(i.RedBC, m("5"));
    EXPECT_EQ(i.cstOrig, u"2"_s);

    // The import comes after all edits and after the checks on the note in memory; the remaining
    // checks read the database.
    ASSERT_NO_FATAL_FAILURE(importar());
    // The button returns no number, so the entry is taken as the highest NrReq. On an empty table
    // MAX gives NULL, which toInt() turns into 0 and the next line catches.
    const int nrreq = db().scalar(u"SELECT MAX(NrReq) FROM T_PDC"_s).toInt();
    ASSERT_GT(nrreq, 0);
    // Runs the query of each row with the entry's number bound to its `?` and compares the result
    // in the way its type asks for.
    const auto verificar = [&](const auto &edicoes) {
        for (const Edicao &e : edicoes) {
            if (!e.sql)
                continue;
            const QString titulo = QString::fromUtf16(e.titulo), esperado = QString::fromUtf16(e.gravado);
            // A query that finds no row fails in the comparison below, under the caption of the
            // column concerned.
            const QVariant v = db().scalar(QString::fromUtf16(e.sql), {nrreq});
            switch (e.tipo) {
            case Edicao::Texto: EXPECT_EQ(v.toString().trimmed(), esperado) << titulo.toStdString(); break;
            case Edicao::Valor:
                // Comparing as Currency makes 1150 and 1150,0000 equal. The expected text is
                // dereferenced straight from the parse result, so a Valor row must hold a valid
                // number with a decimal point.
                EXPECT_EQ(Currency::fromVariant(v), *Currency::parseInvariant(esperado)) << titulo.toStdString();
                break;
            case Edicao::Dia:
                // The column may come back with a time of day, so just the date part takes part in
                // the comparison.
                EXPECT_EQ(v.toDateTime().date(), QDate::fromString(esperado, Qt::ISODate)) << titulo.toStdString();
                break;
            }
        }
    };
    verificar(kEdicoesDaNota);
    verificar(kEdicoesDoItem);
    // QTSOL and VALCMP hold the derived taxable values, 12 × 5 = 60 and 120 ÷ 5 = 24. The
    // commercial quantity and price as typed, 12 and 120, are checked through QTDCMP and PRECORIG
    // in the table.
    EXPECT_EQ(dinheiro(QString::fromUtf16(DO_ITEM(u"QTSOL")), {nrreq}), m("60"));
    EXPECT_EQ(dinheiro(QString::fromUtf16(DO_ITEM(u"VALCMP")), {nrreq}), m("24"));
    EXPECT_EQ(dinheiro(QString::fromUtf16(DA_NOTA(u"VL_DOC")), {nrreq}), m("1579.5")) << "vNF and TOTAL are one value";
    // The freight code is kept twice: as the number 1 here and as the letter F in tpfre.
    EXPECT_EQ(dinheiro(QString::fromUtf16(DA_NOTA(u"modFrete")), {nrreq}), m("1"));
}

// A value that does not fit its column is refused with the reason, and the
// row keeps what it had; a text stops at its field's length.
TEST_P(ImpXmlNFEntScreenTest, ValorQueNaoCabeNaColunaERecusado)
{
    ASSERT_NO_FATAL_FAILURE(carregar());
    // One refused edit: the grid and column, the text typed, the message it must raise and the
    // text the cell must still show afterwards.
    struct Recusa
    {
        QTableWidget *grade;
        const char16_t *titulo, *digitado, *mensagem, *fica;
    };
    // The array is local because it holds pointers to the grids of this test's screen. It covers a
    // zero factor, a letter within a number, a negative quantity, a day that February lacks, an
    // empty mandatory date and a number with two commas.
    const Recusa recusas[] = {
        {tela->DBGrid2, u"FATOR X", u"0", u"Informe um fator maior que zero.", u"6"},
        {tela->DBGrid2, u"Preço", u"12a", u"Informe um valor válido.", u"123,45"},
        {tela->DBGrid2, u"QTDE", u"-1", u"Informe um valor válido.", u"10,00"},
        {tela->DBGrid2, u"orig", u"x", u"Informe um número inteiro.", u"0"},
        {tela->DBGrid1, u"Emissao", u"31/02/2024", u"Informe uma data válida (DD/MM/AAAA).", u"10/05/2024"},
        {tela->DBGrid1, u"Emissao", u"", u"Informe uma data válida (DD/MM/AAAA).", u"10/05/2024"},
        {tela->DBGrid1, u"ModFrete", u"9x", u"Informe um número inteiro.", u"0"},
        {tela->DBGrid1, u"TOTAL", u"1,2,3", u"Informe um valor válido.", u"1.581,60"},
    };
    for (const Recusa &r : recusas) {
        const QString titulo = QString::fromUtf16(r.titulo);
        // One answer is queued for each case, ahead of the edit, because the box opens while
        // editar() is running the committed value.
        caixas.answer(u"OK"_s);
        editar(r.grade, titulo, QString::fromUtf16(r.digitado));
        EXPECT_EQ(caixas.last().text, QString::fromUtf16(r.mensagem)) << titulo.toStdString();
        EXPECT_EQ(celula(r.grade, titulo), QString::fromUtf16(r.fica)) << titulo.toStdString();
    }
    // The refusals must not have touched the derived values either: the factor is still 6 and the
    // unit price still 123,45 ÷ 6 = 20,575.
    EXPECT_EQ(tela->Nota()->itens.at(0).FatorX, m("6"));
    EXPECT_EQ(tela->Nota()->itens.at(0).vUnTrib, m("20.575"));

    // The field's length: the state takes two letters, the origin one.
    editar(tela->DBGrid1, u"UF"_s, u"RJX"_s);
    // Too long a text is cut rather than refused, so no answer is queued here. The third letter of
    // "RJX" is dropped and RJ remains.
    EXPECT_EQ(tela->Nota()->UF, u"RJ"_s);
    editar(tela->DBGrid2, u"cstOrig"_s, u"12"_s);
    EXPECT_EQ(tela->Nota()->itens.at(0).cstOrig, u"1"_s);
    // The exit date may be left empty (the entry then takes the emission).
    editar(tela->DBGrid1, u"DTSaiEnt"_s, QString());
    // An empty exit date is stored as an invalid date and shown as an empty cell, whereas the same
    // empty text in "Emissao" was refused above.
    EXPECT_FALSE(tela->Nota()->DTSaiEnt.isValid());
    EXPECT_EQ(celula(tela->DBGrid1, u"DTSaiEnt"_s), QString());
}

// Posting a row: the taxable quantity is the commercial one times the
// factor, the taxable unit price the commercial one divided by it.
TEST_P(ImpXmlNFEntScreenTest, FatorDaLinhaDaAQuantidadeEOPrecoTributaveis)
{
    ASSERT_NO_FATAL_FAILURE(carregar());
    // The last argument selects row 1, the second item. The three edits end with factor 12,
    // quantity 2 and price 24, hence 2 × 12 = 24 taxable units at 24 ÷ 12 = 2 each. The results
    // are checked both as displayed and in the note.
    editar(tela->DBGrid2, u"FATOR X"_s, u"12"_s, 1);
    editar(tela->DBGrid2, u"QTDE"_s, u"2"_s, 1);
    editar(tela->DBGrid2, u"Preço"_s, u"24"_s, 1);
    EXPECT_EQ(celula(tela->DBGrid2, u"qTrib"_s, 1), u"24"_s);
    EXPECT_EQ(celula(tela->DBGrid2, u"vUnTrib"_s, 1), u"2"_s);
    EXPECT_EQ(tela->Nota()->itens.at(1).qTrib, m("24"));
    EXPECT_EQ(tela->Nota()->itens.at(1).vUnTrib, m("2"));
    // Another column of the row leaves them as they are.
    editar(tela->DBGrid2, u"NCM"_s, u"09012200"_s, 1);
    EXPECT_EQ(tela->Nota()->itens.at(1).qTrib, m("24"));
}

// An invoice whose taxable quantity is 0 comes with a factor of 0: a price
// or quantity corrected on that row asks for the factor instead of
// dividing by it, and the factor typed then gives both taxable values.
TEST_P(ImpXmlNFEntScreenTest, FatorZeroDaNotaPedeOFatorAntesDoCalculo)
{
    QFile fonte(QStringLiteral(VX_SOURCE_DIR "/tests/fiscal/nfe/data/fornecedor-4.00-nfeproc.xml"));
    ASSERT_TRUE(fonte.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(fonte.readAll()).trimmed();
    // Replacing a text that is absent would change nothing without a sign of it, so the test first
    // makes sure that the quantity is there in exactly this form.
    ASSERT_TRUE(xml.contains(u"<qTrib>60.0000</qTrib>"_s));
    xml.replace(u"<qTrib>60.0000</qTrib>"_s, u"<qTrib>0</qTrib>"_s);
    QFile f(home.path() + u"/fator-zero.xml"_s);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The replacement has to come before the signing, because an XML signature covers the content:
    // text changed afterwards would no longer match it.
    f.write(NFeProcAssinada(xml, TestIcpBrasil::instance().certificado({})).toUtf8());
    // Closing flushes the buffered text to disk before the screen opens the same path.
    f.close();
    // The path is set directly because carregar() would type the fixture's own file instead of
    // this one.
    tela->edtCaminhoDaPasta->setText(f.fileName());
    QTest::mouseClick(tela->btnCarregarXml, Qt::LeftButton);
    ASSERT_EQ(tela->DBGrid2->rowCount(), 2) << caixas.texts().join(u" | "_s).toStdString();
    // A default-constructed Currency is zero: a taxable quantity of 0 against a commercial one of
    // 10 gives the factor 0.
    ASSERT_EQ(tela->Nota()->itens.at(0).FatorX, Currency());
    EXPECT_EQ(celula(tela->DBGrid2, u"FATOR X"_s), u"0"_s);

    // The message is the one shown when 0 is typed as a factor, but the effect differs. There the
    // typed value is thrown away; here the new price is kept and just the calculation waits for a
    // usable factor.
    caixas.answer(u"OK"_s);
    editar(tela->DBGrid2, u"Preço"_s, u"120"_s);
    EXPECT_EQ(caixas.last().text, u"Informe um fator maior que zero."_s);
    EXPECT_EQ(tela->Nota()->itens.at(0).vUnCom, m("120")) << "the price typed stays";
    EXPECT_EQ(tela->Nota()->itens.at(0).vUnTrib, m("20.575")) << "nothing divided by the factor";
    editar(tela->DBGrid2, u"FATOR X"_s, u"5"_s);
    // With the factor 5 both values are worked out from what the row now holds: 10 × 5 = 50 units
    // and 120 ÷ 5 = 24 each, the 120 being the price typed before the factor.
    EXPECT_EQ(tela->Nota()->itens.at(0).qTrib, m("50"));
    EXPECT_EQ(tela->Nota()->itens.at(0).vUnTrib, m("24"));
    EXPECT_EQ(celula(tela->DBGrid2, u"vUnTrib"_s), u"24"_s);
}

// The button beside the path opens the file dialog on "*.xml" with
// "nfe.xml" proposed; the file chosen is read and its products totalled;
// cancelling reads nothing.
TEST_P(ImpXmlNFEntScreenTest, BotaoDoCaminhoEscolheOArquivoELe)
{
    // The handler is registered before the click because the dialog is modal and the click does
    // not return until it closes. An ASSERT inside it leaves the handler alone, not the test.
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(d, nullptr);
        static_cast<QDialog *>(d)->reject();
    });
    QTest::mouseClick(tela->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(tela->DBGrid1->rowCount(), 0);
    EXPECT_TRUE(tela->edtCaminhoDaPasta->text().isEmpty());

    // Set by the handler and checked after the click, so the test fails if the dialog never opened
    // and the expectations inside were never run.
    bool visto = false;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(d, nullptr);
        visto = true;
        EXPECT_EQ(d->nameFilters(), QStringList{u"*.xml"_s});
        EXPECT_EQ(d->defaultSuffix(), u"xml"_s);
        EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFile);
        // "fileNameEdit" is the object name of the line edit inside Qt's own widget-based file
        // dialog. A native platform dialog has no such child and the search would return null.
        auto *nome = d->findChild<QLineEdit *>(u"fileNameEdit"_s);
        ASSERT_NE(nome, nullptr);
        EXPECT_EQ(nome->text(), u"nfe.xml"_s);
        // Typed as the user would: the folder, then the name.
        const QFileInfo escolhido(nota->arquivo);
        // The folder is set first, since the name typed below carries no path and is resolved
        // against the dialog's current directory.
        d->setDirectory(escolhido.absolutePath());
        nome->setText(escolhido.fileName());
        // QFileDialog redeclares accept() as protected, so it is called through the QDialog base.
        // The call is virtual and still runs the file dialog's own handling of the chosen name.
        static_cast<QDialog *>(d)->accept();
    });
    QTest::mouseClick(tela->SpeedButton1, Qt::LeftButton);
    EXPECT_TRUE(visto);
    EXPECT_EQ(tela->edtCaminhoDaPasta->text(), nota->arquivo);
    ASSERT_EQ(tela->DBGrid1->rowCount(), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(tela->DBGrid1->currentRow(), 0);
    EXPECT_EQ(tela->DBGrid2->rowCount(), 2);
    // Item 1 contributes 1.234,50 − 34,50 = 1.200,00 and item 2 contributes 381,60, together
    // 1.581,60.
    EXPECT_EQ(tela->lbtotalProdutos->text(), u"1.581,60"_s);
    // Counts dialogs that no handler was waiting for; the two clicks must have opened just the two
    // expected ones.
    EXPECT_EQ(modais.unexpectedCount(), 0);

    // "Limpar" empties both grids and the path.
    QTest::mouseClick(tela->btnLimparTela, Qt::LeftButton);
    EXPECT_EQ(tela->DBGrid1->rowCount(), 0);
    EXPECT_EQ(tela->DBGrid2->rowCount(), 0);
    EXPECT_TRUE(tela->edtCaminhoDaPasta->text().isEmpty());
    EXPECT_TRUE(tela->pnlSefaz->lblRetornoSefaz->text().isEmpty());
    // Clearing drops the note itself as well as the rows on show, so Nota() is empty again.
    EXPECT_FALSE(tela->Nota().has_value());
}

// A corrected state registration names the supplier again: blank, the
// issuer is matched against the suppliers registered "ISENTO".
TEST_P(ImpXmlNFEntScreenTest, InscricaoCorrigidaProcuraOFornecedorDeNovo)
{
    // This supplier shares the note's CNPJ but has ISENTO as its registration, while the note
    // carries 111222333444. The row must exist before carregar(), since the first match is made
    // when the note is read.
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CNPJ_CPFFOR, INSC_RGFOR) VALUES "
                 "(77, 1, 'DISTRIBUIDORA PAULISTA', '11222333000181', 'ISENTO')"_s);
    ASSERT_NO_FATAL_FAILURE(carregar());
    // A supplier code of 0 means that no registered supplier matched.
    EXPECT_EQ(tela->Fornecedor(), 0) << "registered under another registration";
    editar(tela->DBGrid1, u"IE"_s, QString());
    // Clearing the registration repeats the search at once, without reading the file again, and
    // now finds the ISENTO row.
    EXPECT_EQ(tela->Fornecedor(), 77);
    // Changing the CNPJ also repeats the search. No supplier has this number, so the earlier match
    // of 77 must be dropped instead of lingering.
    editar(tela->DBGrid1, u"CNPJ"_s, u"11222333000190"_s);
    EXPECT_EQ(tela->Fornecedor(), 0);
}

// F2 in the item grid, in "Associar ao Item:" or on its button looks the
// products up; the code chosen goes into the box, and Enter associates it.
TEST_P(ImpXmlNFEntScreenTest, F2ProcuraOProdutoEEnterAssociaOItem)
{
    // The button is tried before a note is loaded, when there is no item to associate; the lookup
    // must not even be requested.
    QTest::mouseClick(tela->btnPesquisar, Qt::LeftButton);
    EXPECT_TRUE(dialogos.consultas.isEmpty()) << "no item, no lookup";
    ASSERT_NO_FATAL_FAILURE(carregar());

    // The scripted lookup returns this code, so it has to be set before the key that opens the
    // lookup.
    dialogos.resposta = u"20"_s;
    tela->DBGrid2->setFocus();
    // Row 1 is made current because the association goes to the current item; the checks below
    // look at itens.at(1).
    tela->DBGrid2->setCurrentCell(1, 0);
    QTest::keyClick(tela->DBGrid2, Qt::Key_F2);
    ASSERT_EQ(dialogos.consultas, QStringList{u"t_itens"_s});
    const shell::PedidoDeConsulta &p = dialogos.pedidos.last();
    // Fields and captions are matched by position, so the two lists must keep the same length and
    // order. `p` refers to an element of a list that grows with each lookup, so it is read before
    // the next one is made.
    EXPECT_EQ(p.campos, (QStringList{u"deitem"_s, u"undven"_s, u"mrcitem"_s, u"cditem"_s, u"cod_do_fab"_s,
                                     u"barcodeit"_s}));
    EXPECT_EQ(p.titulos, (QStringList{u"Descrição"_s, u"Und"_s, u"Fabricante"_s, u"Código"_s, u"CódigoNF"_s,
                                      u"Código de Barras"_s}));
    EXPECT_EQ(p.campoRetorno, u"cditem"_s);
    // The lookup by itself associates nothing: it puts the code in the box and moves the focus
    // there, ready for Enter.
    EXPECT_EQ(tela->edtCDItem->text(), u"20"_s);
    EXPECT_EQ(QApplication::focusWidget(), tela->edtCDItem);
    EXPECT_EQ(tela->DBGrid2->rowCount(), 2) << "F2 opened no cell editor";

    QTest::keyClick(tela->edtCDItem, Qt::Key_Return);
    // Enter writes the product code into the item that was current in the grid and hands the focus
    // back, so the user can go on to the next row.
    EXPECT_EQ(tela->Nota()->itens.at(1).CDItem, 20);
    EXPECT_EQ(QApplication::focusWidget(), tela->DBGrid2);
    EXPECT_EQ(tela->lbDeitem->text(), u"PAPEL"_s);
    EXPECT_EQ(tela->lbCodigo->text(), u"20"_s);

    // The item's labels follow its row as it is edited: without a code of
    // its own the association is not shown.
    editar(tela->DBGrid2, u"Código"_s, QString(), 1);
    EXPECT_TRUE(tela->lbDeitem->text().isEmpty());
    EXPECT_TRUE(tela->lbCodigo->text().isEmpty());
    editar(tela->DBGrid2, u"Código"_s, u"CAFE500"_s, 1);
    // Giving the item a code again brings the product's description back without a second
    // association.
    EXPECT_EQ(tela->lbDeitem->text(), u"PAPEL"_s);

    dialogos.resposta = u"10"_s;
    tela->edtCDItem->setFocus();
    QTest::keyClick(tela->edtCDItem, Qt::Key_F2);
    // The grid, the box and the button all lead to the same lookup, so each use adds one request:
    // two at this point and three after the click below.
    EXPECT_EQ(dialogos.consultas.size(), 2);
    EXPECT_EQ(tela->edtCDItem->text(), u"10"_s);
    QTest::mouseClick(tela->btnPesquisar, Qt::LeftButton);
    EXPECT_EQ(dialogos.consultas.size(), 3);
}

// Enter in "Associar ao Item:" with a code no product has: the message, the
// box emptied, the row keeps the product it had, and the item grid takes the
// focus as after an association. Digits then a letter: the letter refused
// with its message, the digits kept.
TEST_P(ImpXmlNFEntScreenTest, CodigoSemProdutoMantemAAssociacaoAnterior)
{
    ASSERT_NO_FATAL_FAILURE(carregar());
    tela->DBGrid2->setFocus();
    tela->DBGrid2->setCurrentCell(1, 0);
    // The code typed in the box and Enter pressed on it.
    const auto associar = [this](const QString &codigo) {
        // The box is cleared before typing because keyClicks would otherwise add the new code to
        // the one already there.
        tela->edtCDItem->setFocus();
        tela->edtCDItem->clear();
        QTest::keyClicks(tela->edtCDItem, codigo);
        QTest::keyClick(tela->edtCDItem, Qt::Key_Return);
    };
    associar(u"20"_s);
    // A successful association is the starting point; without it the later checks that product 20
    // is kept would prove nothing.
    ASSERT_EQ(tela->Nota()->itens.at(1).CDItem, 20);
    ASSERT_EQ(tela->lbDeitem->text(), u"PAPEL"_s);

    caixas.answer(u"OK"_s);
    associar(u"999"_s);
    EXPECT_EQ(caixas.last().text, u"Produto não encontrado!"_s);
    EXPECT_TRUE(tela->edtCDItem->text().isEmpty());
    EXPECT_EQ(tela->Nota()->itens.at(1).CDItem, 20) << "the earlier association stays";
    // The other row must stay unassociated too, so the failed code did not land on a different
    // item.
    EXPECT_EQ(tela->Nota()->itens.at(0).CDItem, 0);
    EXPECT_EQ(QApplication::focusWidget(), tela->DBGrid2);

    tela->edtCDItem->setFocus();
    caixas.answer(u"OK"_s);
    // The keys are checked as they are typed: 1 and 2 enter the box, and the letter raises the
    // message. Enter is not pressed, so no association is attempted. The expected message begins
    // with a carriage return, which is part of the text compared.
    QTest::keyClicks(tela->edtCDItem, u"12a"_s);
    EXPECT_EQ(tela->edtCDItem->text(), u"12"_s);
    EXPECT_EQ(caixas.last().text, u"\rInforme somente números!"_s);
    EXPECT_EQ(tela->Nota()->itens.at(1).CDItem, 20) << "nothing associated by the refused key";
}

// The manifest screen's import: a screen created hidden, without an owner,
// reads the downloaded text and records it, announcing the note to goods
// receipt; an empty text and a note already received reach the caller with
// their messages, recording nothing.
TEST_P(ImpXmlNFEntScreenTest, XmlDaSefazImportadoPelaTelaEscondida)
{
    QFile arquivo(nota->arquivo);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(arquivo.readAll());
    // Never shown and without a parent, so it lives on the stack and ends with the test. It does
    // not share the fixture screen's state and needs its own authorisation callback.
    stock::TF_ImpXmlNFEnt escondida(contexto);
    escondida.DefinirConferencia([](const stock::NFeDoFornecedor &) {
        return nfe::ConferenciaDaAutorizacao{nfe::ConferenciaDaAutorizacao::Situacao::Confere,
                                             u"SEFAZ: 100 - Autorizado o uso da NF-e."_s};
    });
    // Collects each notaImportada signal with its entry number and company, so the test can check
    // both the values and how many were sent.
    QList<std::pair<int, int>> anunciadas;
    QObject::connect(&escondida, &stock::TF_ImpXmlNFEnt::notaImportada,
                     [&anunciadas](int nrreq, int cdemp) { anunciadas << std::pair{nrreq, cdemp}; });
    // Turns an exception into its message so that refusals can be compared as text. A call that
    // succeeds returns "importada", which makes an unexpected import fail the comparison with a
    // readable value.
    const auto recusa = [&](const QString &texto) -> QString {
        try {
            escondida.ImportarXmlDaSefaz(texto);
        } catch (const Error &e) {
            return e.message();
        }
        return u"importada"_s;
    };

    // The text consists of blanks, so it is the trimmed content that counts as empty. The next
    // line makes sure that no header was written before the refusal.
    EXPECT_EQ(recusa(u"  "_s), u"O XML retornado pela SEFAZ está vazio."_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PDC"_s), 0);

    // Called outside `recusa` because the returned entry number is needed; an exception here would
    // fail the test.
    const int nrreq = escondida.ImportarXmlDaSefaz(xml);
    ASSERT_GT(nrreq, 0);
    EXPECT_FALSE(escondida.isVisible());
    EXPECT_EQ(escondida.edtCaminhoDaPasta->text(), u"XML carregado da SEFAZ"_s);
    EXPECT_EQ(anunciadas, (QList<std::pair<int, int>>{{nrreq, 1}}));
    // The key is stored without the "NFe" prefix that the grid displays in front of it.
    EXPECT_EQ(db().scalar(u"SELECT idnfe FROM T_PDC WHERE NrReq = ?"_s, {nrreq}).toString(),
              u"35240511222333000181550010000123451123456786"_s);
    EXPECT_EQ(db().scalar(u"SELECT StaReq FROM T_PDC WHERE NrReq = ?"_s, {nrreq}).toString(), u"A"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPDC WHERE NRREQ = ?"_s, {nrreq}), 2);
    // The issuer has exactly one row in the supplier register after the import.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FOR WHERE CNPJ_CPFFOR = '11222333000181'"_s), 1);

    // The same text again: the note is recognised as received, and neither a second header nor a
    // second signal may follow.
    EXPECT_EQ(recusa(xml), u"Atenção, Nota Fiscal já Recebida!!!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PDC"_s), 1) << "no second header";
    EXPECT_EQ(anunciadas.size(), 1);
}

// On creation the screen takes the theme: the background colour, the
// secondary colour on its strips, the shared title style on both grids;
// shown, the SEFAZ area starts collapsed.
TEST_P(ImpXmlNFEntScreenTest, TemaNaCriacaoEAreaSefazRecolhida)
{
    const TStyles &tema = contexto.EstiloAtual();
    EXPECT_EQ(tela->palette().color(QPalette::Window), tema.BackgroundColor);
    // The strips are found by object name, so renaming one of them breaks this test even if the
    // screen looks the same.
    for (const char *faixa : {"Panel8", "pnlControleSefaz", "Panel2"}) {
        auto *f = tela->findChild<QFrame *>(QString::fromLatin1(faixa));
        ASSERT_NE(f, nullptr) << faixa;
        EXPECT_EQ(f->palette().color(QPalette::Window), tema.SecondaryColor) << faixa;
    }
    for (QTableWidget *g : {tela->DBGrid1, tela->DBGrid2})
        EXPECT_TRUE(g->property("vxTitleColor").isValid()) << g->objectName().toStdString();
    // isHidden() reports the panel's own state, independent of whether its parents are on screen.
    // The button toggles it and changes its mark from ">" to "v".
    EXPECT_TRUE(tela->pnlSefaz->isHidden());
    EXPECT_EQ(tela->btnAlternarSefaz->text(), u"> Area SEFAZ"_s);
    QTest::mouseClick(tela->btnAlternarSefaz, Qt::LeftButton);
    EXPECT_FALSE(tela->pnlSefaz->isHidden());
    EXPECT_EQ(tela->btnAlternarSefaz->text(), u"v Area SEFAZ"_s);
    EXPECT_EQ(tela->windowTitle(), u"Importar arquivos XML das Notas de Entrada"_s);
    EXPECT_EQ(tela->btnImportar->toolTip(), u"Importar os dados da tela para o sistema"_s);
    EXPECT_EQ(tela->btnSair->toolTip(), u"Sair ou Fechar"_s);
    EXPECT_TRUE(tela->SpeedButton1->isFlat());
    auto *associacao = tela->findChild<QFrame *>(u"Panel12"_s);
    ASSERT_NE(associacao, nullptr);
    EXPECT_EQ(associacao->toolTip(), u"Trocar por outro produto"_s);
    EXPECT_TRUE(associacao->isAncestorOf(tela->edtCDItem));
    // The captions of the path strip, the two grids and the association panel.
    QStringList rotulos;
    // Searches all nested labels, so the captions below just have to exist somewhere on the
    // screen; their position is not checked.
    for (const QLabel *l : tela->findChildren<QLabel *>())
        rotulos << l->text();
    // Decoded as UTF-8 because "Código:" contains an accented letter; the object names above are
    // plain ASCII.
    for (const char *rotulo : {"Local do arquivo XML", "Nota Fiscal de Entrada", "Itens da Nota", "Código:",
                               "Total de Produtos", "Item:", "Associar ao Item:"})
        EXPECT_TRUE(rotulos.contains(QString::fromUtf8(rotulo))) << rotulo;
    // With no note loaded the total already reads as a formatted zero rather than an empty label.
    EXPECT_EQ(tela->lbtotalProdutos->text(), u"0,00"_s);
    EXPECT_EQ(tela->btnPesquisar->text(), u"F2"_s);
    EXPECT_TRUE(tela->chkNfOutra->text().isEmpty());
}

// TEST_P just defines the test bodies; GoogleTest needs the suite instantiated with parameter
// values before it runs them. This has to stand in the fixture's own namespace, after the class is
// known.
VX_DB_TEST_SUITE(ImpXmlNFEntScreenTest);

} // namespace
} // namespace vx::test
