/*
 * Checks that an invoice survives the INI form: ProvedorDeFormularios writes a TNFSe as text with
 * ini() and reads it back with ler(), and the tests compare models, texts or both. Golden folders
 * cover complete invoices, single tests pin down sections, limits, line breaks and country codes,
 * and a table of parts fills lists and sections for one parameterized round trip. That table pairs
 * a function that fills an invoice with one that compares what was written and read. Two tests
 * also generate the XML of the IBS/CBS group from the same model through TNFSeWClass.
 */
#include "tests/fiscal/nfse/FormularioNFSeFixture.h"

#include "tests/fiscal/nfse/NFSeFixtures.h"
#include "tests/support/GoldenFolder.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::ProvedorDeFormularios;

namespace {

const QString kDados = QStringLiteral(VX_NFSE_TEST_DATA);

} // namespace

// Each case: its invoice as INI (entrada.ini) is read, written as the form
// (esperado.ini), read back and written again byte for byte; the IBS/CBS
// group of the DPS is the case's esperado.xml.
class FormularioIniNFSe : public ::testing::TestWithParam<QString>
{
};

// A field missing from the form would leave both texts equal, so the two models are compared as
// well as the bytes.
TEST_P(FormularioIniNFSe, WriteReadWriteIsByteEqual)
{
    const QString caso = GetParam();
    const QString pasta = kDados + u'/' + caso;
    ProvedorDeFormularios f;
    TNFSe a = f.ler(QString::fromUtf8(vx::test::readGoldenFile(pasta + u"/entrada.ini"_s)));
    const QString texto = f.ini(a);
    vx::test::writeArtifact(u"nfse"_s, caso + u".ini"_s, texto.toUtf8());
    vx::test::compareWithGolden(pasta + u"/esperado.ini"_s, texto.toUtf8());

    EXPECT_FALSE(texto.contains(u"\r\n\r\n"_s));
    EXPECT_TRUE(texto.endsWith(u"\r\n"_s));
    TNFSe b = f.ler(texto);
    EXPECT_EQ(f.ini(b), texto);
    // The random code drawn for the number is the one field no form carries.
    a.cNFSe = b.cNFSe = 0;
    EXPECT_TRUE(a == b) << "o modelo relido difere do primeiro";

    // The writer works on the first model, which the line above compared with the one read back,
    // so its IBS/CBS group stands for both.
    TNFSeWClass w(f.p(), a);
    w.Document().SaveOptions = vx::dfe::TSaveOption::AsXML;
    const auto grupo = w.GerarXMLIBSCBSDPS(a.IBSCBS);
    const QByteArray xml = grupo->OuterXml().toUtf8() + '\n';
    vx::test::writeArtifact(u"nfse"_s, caso + u"-ibscbs.xml"_s, xml);
    vx::test::compareWithGolden(pasta + u"/esperado.xml"_s, xml);
}

// A case is a folder matching ini-* under kDados; its name is the parameter from which the test
// forms the paths of the three files.
VX_GOLDEN_CASES(FormularioIniNFSe, kDados, u"ini-*"_s, u"entrada.ini"_s);

TEST(FormularioIniNFSeSecoes, AnEmptyInvoiceHasItsSectionsAndNoInventedDate)
{
    ProvedorDeFormularios f;
    TNFSe n;
    const QString texto = f.ini(n);
    // Headings are collected in the order written, so the comparison covers both which sections an
    // untouched invoice has and their sequence; a section that starts to appear without data fails
    // here.
    QStringList secoes;
    for (const QString &linha : texto.split(u"\r\n"_s))
        if (linha.startsWith(u'['))
            secoes << linha;
    EXPECT_EQ(secoes, (QStringList{u"[IdentificacaoNFSe]"_s, u"[IdentificacaoRps]"_s, u"[Prestador]"_s,
                                    u"[Tomador]"_s, u"[Servico]"_s, u"[Valores]"_s, u"[ValoresNFSe]"_s,
                                    u"[totTrib]"_s}));
    // Each date key must be present with nothing between the equals sign and the line end; a
    // default date written out would break the match.
    for (const char16_t *chave : {u"DataEmissao=", u"Competencia=", u"Vencimento=", u"DataPagamento=",
                                  u"dhRecebimento="})
        EXPECT_TRUE(texto.contains(u"\r\n"_s + QString::fromUtf16(chave) + u"\r\n"_s))
            << QString::fromUtf16(chave).toStdString();
}

TEST(FormularioIniNFSeSecoes, ItemsComeWithTheirDeductionAndPartnerSections)
{
    ProvedorDeFormularios f;
    TNFSe n = vx::nfse::test::rpsComItens();
    // Tops the invoice up to two items, since the check needs sections numbered 001 and 002; an
    // invoice that already has two or more is left as it is.
    while (n.Servico.ItemServico.Count() < 2)
        n.Servico.ItemServico.New().Descricao = u"Extra"_s;
    const QString texto = f.ini(n);
    const QStringList ordem = {u"[Itens001]"_s, u"[DadosDeducao001]"_s, u"[DadosProssionalParceiro001]"_s,
                               u"[Itens002]"_s, u"[DadosDeducao002]"_s, u"[DadosProssionalParceiro002]"_s,
                               u"[Valores]"_s};
    // Each search starts where the previous section was found, so the loop proves the sequence and
    // not mere presence: the deduction and partner of item 1 come before item 2.
    qsizetype de = 0;
    for (const QString &s : ordem) {
        const qsizetype i = texto.indexOf(s, de);
        ASSERT_GE(i, 0) << s.toStdString();
        de = i;
    }
}

TEST(FormularioIniNFSeSecoes, TheConstructionSectionNeedsItsKind)
{
    ProvedorDeFormularios f;
    TNFSe n;
    // The code and number of the work are not enough: with Tipo at its start value the section is
    // left out.
    n.ConstrucaoCivil.CodigoObra = u"OBRA-1"_s;
    n.ConstrucaoCivil.nCei = u"999"_s;
    EXPECT_FALSE(f.ini(n).contains(u"[ConstrucaoCivil]"_s));
    // nCei takes the key CodigoObra when both are filled: 999 goes out there instead of OBRA-1.
    n.ConstrucaoCivil.Tipo = 2;
    const QString texto = f.ini(n);
    EXPECT_TRUE(texto.contains(u"[ConstrucaoCivil]\r\nTipoIdentificacaoObra=2\r\nCodigoObra=999\r\nArt=\r\n"_s))
        << texto.toStdString();
    // Kind 1 identifies the work by address, so CEP directly follows the kind, where kind 2 has
    // CodigoObra.
    n.ConstrucaoCivil.Tipo = 1;
    n.ConstrucaoCivil.Endereco.CEP = u"01001000"_s;
    EXPECT_TRUE(f.ini(n).contains(u"TipoIdentificacaoObra=1\r\nCEP=01001000\r\nxMunicipio="_s));
}

TEST(FormularioIniNFSeSecoes, AListLongerThanItsIndexIsRefusedWhole)
{
    // Each case fills one entry more than the digits of its section number can count: one digit
    // for Email and Genericos stops at 9, two for Parcelas at 99, three for Itens at 999. The
    // writer then refuses the note as a whole instead of dropping entries or widening the number.
    struct Caso
    {
        const char *nome;
        std::function<void(TNFSe &)> encher;
        // The list as the error message names it; the check includes the quotes around it.
        const char16_t *lista;
    } casos[] = {
        {"emails", [](TNFSe &n) { for (int i = 0; i < 10; ++i) n.email.New().emailCC = u"a@b.c"_s; }, u"Email"},
        {"genericos", [](TNFSe &n) { for (int i = 0; i < 10; ++i) n.Genericos.New(); }, u"Genericos"},
        {"parcelas",
         [](TNFSe &n) {
             n.CondicaoPagamento.QtdParcela = 100;
             for (int i = 0; i < 100; ++i)
                 n.CondicaoPagamento.Parcelas.New().Parcela = QString::number(i + 1);
         },
         u"Parcelas"},
        {"itens", [](TNFSe &n) { for (int i = 0; i < 1000; ++i) n.Servico.ItemServico.New(); }, u"Itens"},
    };
    ProvedorDeFormularios f;
    for (const Caso &c : casos) {
        TNFSe n;
        c.encher(n);
        try {
            (void)f.ini(n);
            ADD_FAILURE() << c.nome;
        } catch (const EVIVoNFSeException &e) {
            EXPECT_TRUE(e.message().contains(u"\""_s + QString::fromUtf16(c.lista) + u"\""_s)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(u"formulário INI"_s)) << e.message().toStdString();
        }
    }
    // At the limit the form still holds every entry.
    TNFSe n;
    // Nine is the largest position a single digit can number; the addresses differ, so a lost or
    // swapped entry shows in the comparison.
    for (int i = 0; i < 9; ++i)
        n.email.New().emailCC = u"c%1@example.com"_s.arg(i);
    const TNFSe lida = f.ler(f.ini(n));
    EXPECT_EQ(lida.email, n.email);
}

TEST(FormularioIniNFSeSecoes, LineBreaksOfTheTextsBecomeTheProvidersMarker)
{
    ProvedorDeFormularios f;
    // The marker is a setting of the provider and must be in place before ini() and ler(), since
    // both use it.
    f.p().ConfigGeral().QuebradeLinha = u"|"_s;
    // CRLF counts as one break, so the first text has three markers for \r\n, \r and \n, not four.
    // Blanks around a break are kept: two before and one after stay in place.
    const std::pair<QString, QString> casos[] = {
        {u"Um\r\nDois\rTres\nQuatro"_s, u"Um|Dois|Tres|Quatro"_s},
        {u"  \r\n "_s, u"  | "_s},
        {u"Sem quebra"_s, u"Sem quebra"_s},
    };
    for (const auto &[texto, linha] : casos) {
        TNFSe n;
        n.Servico.Discriminacao = texto;
        const QString ini = f.ini(n);
        // The search spans the whole line, from the break before the key to the one after the
        // value, so a trimmed trailing blank or a break left inside the value would fail.
        EXPECT_TRUE(ini.contains(u"\r\nDiscriminacao="_s + linha + u"\r\n"_s)) << texto.toStdString();
    }
    TNFSe n;
    n.Servico.Discriminacao = u"Um\r\nDois"_s;
    // Reading turns the marker back into CRLF. A lone CR or LF could not come back as itself,
    // because the three kinds share one marker, so the way back is tested with CRLF.
    EXPECT_EQ(f.ler(f.ini(n)).Servico.Discriminacao, u"Um\r\nDois"_s);
}

TEST(FormularioIniNFSeSecoes, AForeignRecipientKeepsItsNumericCountryInTheForm)
{
    ProvedorDeFormularios f;
    TNFSe n;
    n.IBSCBS.dest.xNome = u"Cliente no exterior"_s;
    n.IBSCBS.dest.ender.endExt.cPais = 639; // Argentina in the central bank's table
    const QString ini = f.ini(n);
    // The form keeps the number as the model holds it, while the XML generated from the same
    // invoice writes the two-letter code: 639 becomes AR.
    EXPECT_TRUE(ini.contains(u"\r\ncPais=639\r\n"_s)) << ini.toStdString();
    EXPECT_EQ(f.ler(ini).IBSCBS.dest.ender.endExt.cPais, 639);
    TNFSeWClass w(f.p(), n);
    w.Document().SaveOptions = vx::dfe::TSaveOption::AsXML;
    const QString xml = w.GerarXMLIBSCBSDPS(n.IBSCBS)->OuterXml();
    EXPECT_TRUE(xml.contains(u"<endExt><cPais>AR</cPais>"_s)) << xml.toStdString();
}

// ---- Every list and section through the form and back ----------------------------------------

namespace {

// The result of parse is dereferenced unchecked, so the literal has to be a valid decimal with a
// point, as in 12.5.
Decimal dec(const char16_t *s) { return *Decimal::parse(QStringView(s)); }
// Days of March 2025, so dia must be from 1 to 31; the time defaults to midnight and has no
// seconds.
QDateTime quando(int dia, int hora = 0, int minuto = 0) { return QDateTime(QDate(2025, 3, dia), QTime(hora, minuto)); }

// ASSERT_EQ leaves this helper when the counts differ, which keeps lida[k] within the list; the
// calling test goes on. The number in the message starts at 1, like the section numbers of the
// form.
template <class L> void mesmaLista(const L &escrita, const L &lida, const char *nome)
{
    ASSERT_EQ(lida.Count(), escrita.Count()) << nome;
    for (int k = 0; k < escrita.Count(); ++k)
        EXPECT_TRUE(lida[k] == escrita[k]) << nome << ", entrada " << k + 1;
}

// One part of the form: `encher` gives every key it carries a value other
// than the model's start value (a list two entries that differ), `comparar`
// takes the part written against the part read back.
struct ParteDoFormulario
{
    // Also the last part of the test's name and the key by which TodasAsPartes skips a row, so it
    // has to be unique and made of letters, digits or underscores.
    const char *nome;
    std::function<void(TNFSe &)> encher;
    std::function<void(const TNFSe &escrita, const TNFSe &lida)> comparar;
};

// GoogleTest finds this by argument lookup and prints the part's name; otherwise it would dump the
// bytes of the struct.
void PrintTo(const ParteDoFormulario &p, std::ostream *os) { *os << p.nome; }

// Builds the table for the round trip. Rows that fill a list give its two entries different values
// through k, so a swapped entry, a repeated one or a key read from the wrong section changes the
// comparison. The rows write to parts of the invoice that do not overlap, apart from the two
// construction rows, which lets the last row apply them together.
std::vector<ParteDoFormulario> partesDoFormulario()
{
    std::vector<ParteDoFormulario> partes = {
        {"Deducoes",
         [](TNFSe &n) {
             for (int k = 0; k < 2; ++k) {
                 TDeducaoCollectionItem &d = n.Servico.Deducao.New();
                 d.DeducaoPor = k == 0 ? TDeducaoPor::dpPercentual : TDeducaoPor::dpValor;
                 d.TipoDeducao = k == 0 ? TTipoDeducao::tdMateriais : TTipoDeducao::tdVeiculacao;
                 d.CpfCnpjReferencia = k == 0 ? u"11222333000181"_s : u"12345678909"_s;
                 d.NumeroNFReferencia = QString::number(501 + k);
                 d.ValorTotalReferencia = k == 0 ? dec(u"1000.5") : dec(u"20");
                 d.PercentualDeduzir = k == 0 ? dec(u"12.5") : dec(u"3");
                 d.ValorDeduzir = k == 0 ? dec(u"125.06") : dec(u"0.6");
             }
         },
         [](const TNFSe &a, const TNFSe &b) { mesmaLista(a.Servico.Deducao, b.Servico.Deducao, "Deducoes"); }},
        {"Quartos",
         [](TNFSe &n) {
             for (int k = 0; k < 2; ++k) {
                 TQuartoCollectionItem &q = n.Quartos.New();
                 q.CodigoInternoQuarto = 101 + k;
                 q.QtdHospedes = 2 + k;
                 // An hour and minute are given because the comparison is exact: a form that kept
                 // the date alone would read back midnight.
                 q.CheckIn = quando(10 + k, 14, 30);
                 q.QtdDiarias = 3 + k;
                 q.ValorDiaria = k == 0 ? dec(u"250.9") : dec(u"180");
             }
         },
         [](const TNFSe &a, const TNFSe &b) { mesmaLista(a.Quartos, b.Quartos, "Quartos"); }},
        {"Email",
         [](TNFSe &n) {
             n.email.New().emailCC = u"financeiro@example.com"_s;
             n.email.New().emailCC = u"contador@example.com"_s;
         },
         [](const TNFSe &a, const TNFSe &b) { mesmaLista(a.email, b.email, "Email"); }},
        {"Genericos",
         [](TNFSe &n) {
             for (int k = 0; k < 2; ++k) {
                 TGenericosCollectionItem &g = n.Genericos.New();
                 g.Titulo = u"Título %1"_s.arg(k + 1);
                 g.Descricao = u"Descrição %1"_s.arg(k + 1);
             }
         },
         [](const TNFSe &a, const TNFSe &b) { mesmaLista(a.Genericos, b.Genericos, "Genericos"); }},
        {"Impostos",
         [](TNFSe &n) {
             for (int k = 0; k < 2; ++k) {
                 TImpostoCollectionItem &i = n.Servico.Imposto.New();
                 i.Codigo = 7 + k;
                 i.Descricao = k == 0 ? u"PIS"_s : u"COFINS"_s;
                 i.Aliquota = k == 0 ? dec(u"0.65") : dec(u"3");
                 i.Valor = k == 0 ? dec(u"6.5") : dec(u"30");
             }
         },
         [](const TNFSe &a, const TNFSe &b) { mesmaLista(a.Servico.Imposto, b.Servico.Imposto, "Impostos"); }},
        {"Despesas",
         [](TNFSe &n) {
             for (int k = 0; k < 2; ++k) {
                 TDespesaCollectionItem &d = n.Despesa.New();
                 d.nItemDesp = QString::number(k + 1);
                 d.xDesp = k == 0 ? u"Deslocamento"_s : u"Hospedagem"_s;
                 d.dDesp = quando(4 + k, 8, 15);
                 d.vDesp = k == 0 ? dec(u"45.3") : dec(u"210");
             }
         },
         [](const TNFSe &a, const TNFSe &b) { mesmaLista(a.Despesa, b.Despesa, "Despesas"); }},
        {"Itens",
         [](TNFSe &n) {
             for (int k = 0; k < 2; ++k) {
                 TItemServicoCollectionItem &i = n.Servico.ItemServico.New();
                 // Gives base times ten plus the entry: base 7 is 70 in the first item and 71 in
                 // the second. No base is used twice within an item, so an amount read from
                 // another one's key shows as a different number.
                 const auto valor = [k](int base) { return Decimal::fromInt(base * 10 + k); };
                 // The first description has a line break, so the round trip also covers breaks
                 // inside an item's text.
                 i.Descricao = k == 0 ? u"Manutenção\r\nem duas linhas"_s : u"Suporte"_s;
                 i.CodServ = u"S%1"_s.arg(k);
                 i.CodLCServ = u"L%1"_s.arg(k);
                 i.CodigoCnae = u"620150%1"_s.arg(k);
                 i.ItemListaServico = u"01.0%1"_s.arg(k + 1);
                 i.xItemListaServico = u"Análise %1"_s.arg(k);
                 i.xJustDeducao = u"Materiais %1"_s.arg(k);
                 // Pointers, so that one loop can number the amounts. A field added to the list
                 // takes the next base; the 33 entries use bases 1 to 33 and must stay below 40,
                 // where the bases given by hand further down begin.
                 Decimal *numeros[] = {&i.Quantidade,    &i.ValorUnitario, &i.QtdeDiaria,   &i.ValorTaxaTurismo,
                                       &i.ValorDeducoes, &i.AliqReducao,   &i.ValorReducao, &i.ValorISS,
                                       &i.Aliquota,      &i.BaseCalculo,   &i.DescontoIncondicionado,
                                       &i.DescontoCondicionado, &i.ValorTotal, &i.ValorISSRetido, &i.AliqISSST,
                                       &i.ValorISSST,    &i.ValorBCCSLL,   &i.AliqRetCSLL,  &i.ValorCSLL,
                                       &i.ValorBCPIS,    &i.AliqRetPIS,    &i.ValorPIS,     &i.ValorBCCOFINS,
                                       &i.AliqRetCOFINS, &i.ValorCOFINS,   &i.ValorBCINSS,  &i.AliqRetINSS,
                                       &i.ValorINSS,     &i.ValorBCRetIRRF, &i.AliqRetIRRF, &i.ValorIRRF,
                                       &i.ValorTributavel, &i.totalAproxTribServ};
                 int base = 1;
                 for (Decimal *v : numeros)
                     *v = valor(base++);
                 i.Tributavel = TnfseSimNao::snNao;
                 i.TipoUnidade = k == 0 ? TUnidade::tuQtde : TUnidade::tuMetro;
                 i.Unidade = k == 0 ? u"M2"_s : u"KG"_s;
                 i.TribMunPrestador = TnfseSimNao::snNao;
                 i.CodMunPrestacao = u"3550308"_s;
                 i.SituacaoTributaria = 2 + k;
                 i.CodCNO = u"CNO%1"_s.arg(k);
                 i.idCnae = u"id%1"_s.arg(k);
                 i.DadosDeducao.TipoDeducao = TTipoDeducao::tdPercentual;
                 i.DadosDeducao.CpfCnpj = u"11222333000181"_s;
                 i.DadosDeducao.NumeroNotaFiscalReferencia = u"77%1"_s.arg(k);
                 i.DadosDeducao.ValorTotalNotaFiscal = valor(40);
                 i.DadosDeducao.PercentualADeduzir = valor(41);
                 i.DadosDeducao.ValorADeduzir = valor(42);
                 i.DadosProfissionalParceiro.IdentificacaoParceiro.CpfCnpj = u"12345678909"_s;
                 i.DadosProfissionalParceiro.IdentificacaoParceiro.InscricaoMunicipal = u"998%1"_s.arg(k);
                 i.DadosProfissionalParceiro.RazaoSocial = u"Parceiro %1"_s.arg(k);
                 i.DadosProfissionalParceiro.PercentualProfissionalParceiro = valor(43);
             }
         },
         [](const TNFSe &a, const TNFSe &b) { mesmaLista(a.Servico.ItemServico, b.Servico.ItemServico, "Itens"); }},
        {"DocumentosDeducoes",
         [](TNFSe &n) {
             // The first with its supplier, the second without one.
             for (int k = 0; k < 2; ++k) {
                 TDocDeducaoCollectionItem &d = n.Servico.Valores.DocDeducao.New();
                 // chNFSe, chNFe, nDoc, NFSeMun and NFNFS are filled side by side: the form
                 // carries them as separate keys and does not choose one.
                 d.chNFSe = u"3550308%1"_s.arg(k);
                 d.chNFe = u"3525%1"_s.arg(k);
                 d.nDoc = u"D%1"_s.arg(k);
                 d.tpDedRed = k == 0 ? TtpDedRed::drMateriais : TtpDedRed::drOutrasDeducoes;
                 d.xDescOutDed = u"Outra %1"_s.arg(k);
                 d.dtEmiDoc = quando(2 + k);
                 d.vDedutivelRedutivel = k == 0 ? dec(u"300") : dec(u"12.34");
                 d.vDeducaoReducao = k == 0 ? dec(u"150") : dec(u"1.2");
                 d.NFSeMun.cMunNFSeMun = u"3550308"_s;
                 d.NFSeMun.nNFSeMun = u"88%1"_s.arg(k);
                 d.NFSeMun.cVerifNFSeMun = u"V%1"_s.arg(k);
                 d.NFNFS.nNFS = u"9%1"_s.arg(k);
                 d.NFNFS.modNFS = u"M%1"_s.arg(k);
                 d.NFNFS.serieNFS = u"S%1"_s.arg(k);
             }
             // Just entry 0 gets a supplier, so a reader that carried one over to the next entry
             // would make entry 1 differ.
             TInfoPessoa &f = n.Servico.Valores.DocDeducao[0].fornec;
             f.Identificacao.CpfCnpj = u"11222333000181"_s;
             f.Identificacao.InscricaoMunicipal = u"12345"_s;
             f.Identificacao.Nif = u"NIF-1"_s;
             f.Identificacao.cNaoNIF = TNaoNIF::tnnDispensado;
             f.Identificacao.CAEPF = u"CAEPF-1"_s;
             f.Endereco.Endereco = u"Rua A"_s;
             f.Endereco.Numero = u"10"_s;
             f.Endereco.Complemento = u"Sala 2"_s;
             f.Endereco.Bairro = u"Centro"_s;
             f.Endereco.CEP = u"01001000"_s;
             f.Endereco.xMunicipio = u"São Paulo"_s;
             f.Endereco.UF = u"SP"_s;
             f.Contato.Telefone = u"1133334444"_s;
             f.Contato.Email = u"fornecedor@example.com"_s;
         },
         [](const TNFSe &a, const TNFSe &b) {
             mesmaLista(a.Servico.Valores.DocDeducao, b.Servico.Valores.DocDeducao, "DocumentosDeducoes");
         }},
        {"Parcelas",
         [](TNFSe &n) {
             // This row sets no QtdParcela, so the list must be written by its entries and not by
             // that count.
             for (int k = 0; k < 2; ++k) {
                 TParcelasCollectionItem &p = n.CondicaoPagamento.Parcelas.New();
                 p.Parcela = QString::number(k + 1);
                 p.DataVencimento = quando(20 + k);
                 p.Valor = k == 0 ? dec(u"500.25") : dec(u"499.75");
                 p.Condicao = k == 0 ? TnfseCondicaoPagamento::cpAPrazo : TnfseCondicaoPagamento::cpCartaoCredito;
             }
         },
         [](const TNFSe &a, const TNFSe &b) {
             mesmaLista(a.CondicaoPagamento.Parcelas, b.CondicaoPagamento.Parcelas, "Parcelas");
         }},
        {"CondicaoPagamento",
         [](TNFSe &n) {
             TCondicaoPagamento &c = n.CondicaoPagamento;
             // No instalments are added in this row, so the count must travel in a key of its own
             // and not be taken from the list; two is also the number the Parcelas row adds when
             // the rows are combined.
             c.QtdParcela = 2;
             c.Condicao = TnfseCondicaoPagamento::cpAPrazo;
             c.DataVencimento = quando(28);
             c.InstrucaoPagamento = u"Pagar no banco"_s;
             c.CodigoVencimento = 7;
             c.DataCriacao = quando(1, 9, 45);
         },
         [](const TNFSe &a, const TNFSe &b) {
             // Copies, because the arguments are const. The instalments are cleared before
             // comparing: in the combined row they are present and have a comparison of their own.
             TCondicaoPagamento x = a.CondicaoPagamento, y = b.CondicaoPagamento;
             x.Parcelas.Clear();
             y.Parcelas.Clear();
             EXPECT_TRUE(x == y);
         }},
        {"OrgaoGerador",
         [](TNFSe &n) {
             n.OrgaoGerador.CodigoMunicipio = u"3550308"_s;
             n.OrgaoGerador.Uf = u"SP"_s;
         },
         [](const TNFSe &a, const TNFSe &b) { EXPECT_TRUE(a.OrgaoGerador == b.OrgaoGerador); }},
        {"ConstrucaoCivilPorEndereco",
         [](TNFSe &n) {
             TDadosConstrucaoCivil &c = n.ConstrucaoCivil;
             // With kind 1 the address is written where kind 2 has CodigoObra, so this row leaves
             // the code unset.
             c.Tipo = 1;
             c.Endereco.CEP = u"01001000"_s;
             c.Endereco.xMunicipio = u"São Paulo"_s;
             c.Endereco.UF = u"SP"_s;
             c.Endereco.Endereco = u"Praça da Sé"_s;
             c.Endereco.Numero = u"1"_s;
             c.Endereco.Complemento = u"Bloco B"_s;
             c.Endereco.Bairro = u"Sé"_s;
             c.Art = u"ART-1"_s;
             c.nCei = u"CEI-1"_s;
             c.nProj = u"P-1"_s;
             c.nMatri = u"MAT-1"_s;
             c.nNumeroEncapsulamento = u"ENC-1"_s;
             c.inscImobFisc = u"IMOB-1"_s;
         },
         [](const TNFSe &a, const TNFSe &b) { EXPECT_TRUE(a.ConstrucaoCivil == b.ConstrucaoCivil); }},
        {"ConstrucaoCivilPorCodigo",
         [](TNFSe &n) {
             TDadosConstrucaoCivil &c = n.ConstrucaoCivil;
             // nCei is left empty here: for kind 2 it would be written under CodigoObra in place
             // of OBRA-9, and the code would not come back.
             c.Tipo = 2;
             c.CodigoObra = u"OBRA-9"_s;
             c.Art = u"ART-2"_s;
             c.nProj = u"P-2"_s;
             c.nMatri = u"MAT-2"_s;
             c.nNumeroEncapsulamento = u"ENC-2"_s;
             c.inscImobFisc = u"IMOB-2"_s;
         },
         [](const TNFSe &a, const TNFSe &b) { EXPECT_TRUE(a.ConstrucaoCivil == b.ConstrucaoCivil); }},
        {"Servico",
         [](TNFSe &n) {
             TDadosServico &s = n.Servico;
             s.ItemListaServico = u"01.07"_s;
             s.xItemListaServico = u"Suporte técnico"_s;
             s.CodigoCnae = u"6209100"_s;
             s.CodigoTributacaoMunicipio = u"010701"_s;
             s.xCodigoTributacaoMunicipio = u"Suporte"_s;
             s.Discriminacao = u"Primeira linha\r\nSegunda linha"_s;
             s.Descricao = u"Descrição"_s;
             s.CodigoMunicipio = u"3550308"_s;
             s.CodigoPais = 1058;
             s.ExigibilidadeISS = TnfseExigibilidadeISS::exiIsencao;
             s.IdentifNaoExigibilidade = u"ISENCAO-1"_s;
             s.MunicipioIncidencia = 3509502;
             s.xMunicipioIncidencia = u"Campinas"_s;
             s.NumeroProcesso = u"PROC-1"_s;
             s.MunicipioPrestacaoServico = u"Campinas"_s;
             s.UFPrestacao = u"SP"_s;
             s.ResponsavelRetencao = TnfseResponsavelRetencao::rtIntermediario;
             s.TipoLancamento = TTipoLancamento::tlSimplesNacional;
             s.ValorTotalRecebido = dec(u"990.1");
             s.Operacao = TOperacao::toIntermediacao;
             s.Tributacao = TTributacao::ttImune;
             s.CodigoNBS = u"115022000"_s;
             s.CodigoInterContr = u"IC-1"_s;
             s.CFPS = u"CFPS-1"_s;
             s.Endereco.Bairro = u"Cambuí"_s;
             s.Endereco.CEP = u"13025000"_s;
             s.Endereco.xMunicipio = u"Campinas"_s;
             s.Endereco.Complemento = u"Loja 3"_s;
             s.Endereco.Endereco = u"Rua Coronel Quirino"_s;
             s.Endereco.Numero = u"100"_s;
             s.Endereco.xPais = s.xPais = u"Brasil"_s;
             s.Endereco.UF = u"SP"_s;
             s.ValorCargaTributaria = dec(u"120.3");
             s.PercentualCargaTributaria = dec(u"12.15");
             s.FonteCargaTributaria = u"IBPT"_s;
             s.LocalPrestacao = TLocalPrestacao::lpForaMunicipio;
             s.PrestadoEmViasPublicas = false;
             s.InfAdicional = u"Informação adicional"_s;
             s.xFormaPagamento = u"Boleto"_s;
             s.cClassTrib = u"200001"_s;
             s.INDOP = u"100301"_s;
         },
         [](const TNFSe &a, const TNFSe &b) {
             // Compared without the lists of the service, which rows of their own take.
             TDadosServico x = a.Servico, y = b.Servico;
             // The combined row fills these members too. Each has to be emptied in both copies, or
             // a difference in, say, the items would be reported here as well as under Itens.
             for (TDadosServico *s : {&x, &y}) {
                 s->Deducao.Clear();
                 s->Imposto.Clear();
                 s->ItemServico.Clear();
                 s->Valores = TValores();
             }
             EXPECT_TRUE(x == y);
         }},
        {"IBSCBS",
         [](TNFSe &n) {
             // National and foreign addresses, and three kinds of document identification, are
             // filled at once: the form carries each key by itself and the round trip does not
             // judge the combination.
             TIBSCBSDPS &g = n.IBSCBS;
             g.indFinal = TindFinal::ifNao;
             g.cIndOp = u"100301"_s;
             g.tpOper = TtpOperGovNFSe::togFornecimentoRealizado;
             g.tpEnteGov = vx::dfe::TtpEnteGov::tcgMunicipios;
             g.indDest = TindDest::idTomadorAdquirenteIguais;
             // Not carried by this form: an absent indicator reads as "0".
             g.OperExterior = g.ConsumoPessoal = vx::dfe::TIndicador::tiNao;
             g.gRefNFSe.New().refNFSe = u"35503082000000000000000000000000000000000001"_s;
             g.gRefNFSe.New().refNFSe = u"35503082000000000000000000000000000000000002"_s;
             TDadosdaPessoa &d = g.dest;
             d.CNPJCPF = u"11222333000181"_s;
             d.NIF = u"NIF-9"_s;
             d.cNaoNIF = TNaoNIF::tnnNaoExigencia;
             d.xNome = u"Destinatário Ltda"_s;
             d.ender.endNac.CEP = u"01001000"_s;
             d.ender.endNac.cMun = 3550308;
             d.ender.endExt.cPais = 639;
             d.ender.endExt.cEndPost = u"C1000"_s;
             d.ender.endExt.xCidade = u"Buenos Aires"_s;
             d.ender.endExt.xEstProvReg = u"BA"_s;
             d.ender.xLgr = u"Avenida Paulista"_s;
             d.ender.nro = u"1000"_s;
             d.ender.xCpl = u"Andar 5"_s;
             d.ender.xBairro = u"Bela Vista"_s;
             d.fone = u"1130000000"_s;
             d.email = u"destino@example.com"_s;
             TDadosimovel &i = g.imovel;
             i.inscImobFisc = u"IMOB-7"_s;
             i.cCIB = u"CIB-7"_s;
             i.ender.CEP = u"13025000"_s;
             i.ender.xLgr = u"Rua do Imóvel"_s;
             i.ender.nro = u"7"_s;
             i.ender.xCpl = u"Casa"_s;
             i.ender.xBairro = u"Cambuí"_s;
             i.ender.endExt.cEndPost = u"P7"_s;
             i.ender.endExt.xCidade = u"Lisboa"_s;
             i.ender.endExt.xEstProvReg = u"LX"_s;
             for (int k = 0; k < 2; ++k) {
                 TdocumentosCollectionItem &doc = g.valores.gReeRepRes.documentos.New();
                 doc.dFeNacional.tipoChaveDFe = k == 0 ? TtipoChaveDFe::tcNFe : TtipoChaveDFe::tcCTe;
                 doc.dFeNacional.ChaveDFe = u"3525%1"_s.arg(k);
                 doc.docFiscalOutro.cMunDocFiscal = 3550308 + k;
                 doc.docFiscalOutro.nDocFiscal = u"DF%1"_s.arg(k);
                 doc.docFiscalOutro.xDocFiscal = u"Documento fiscal %1"_s.arg(k);
                 doc.docOutro.nDoc = u"DO%1"_s.arg(k);
                 doc.docOutro.xDoc = u"Outro %1"_s.arg(k);
                 doc.fornec.CNPJCPF = u"12345678909"_s;
                 doc.fornec.NIF = u"NIF-%1"_s.arg(k);
                 doc.fornec.cNaoNIF = TNaoNIF::tnnDispensado;
                 doc.fornec.xNome = u"Fornecedor %1"_s.arg(k);
                 // dtEmiDoc and dtCompDoc never share a day within an entry: 3 and 5 in the first,
                 // 4 and 6 in the second, so exchanged keys show.
                 doc.dtEmiDoc = quando(3 + k);
                 doc.dtCompDoc = quando(5 + k);
                 doc.tpReeRepRes = k == 0 ? TtpReeRepRes::trrr02 : TtpReeRepRes::trrr99;
                 doc.xTpReeRepRes = u"Repasse %1"_s.arg(k);
                 doc.vlrReeRepRes = k == 0 ? dec(u"77.7") : dec(u"8");
             }
             TgIBSCBS &t = g.valores.trib.gIBSCBS;
             t.CST = vx::dfe::TCSTIBSCBS::cst200;
             t.cClassTrib = u"200001"_s;
             t.cCredPres = vx::dfe::TcCredPres::cp02;
             t.gTribRegular.CSTReg = vx::dfe::TCSTIBSCBS::cst000;
             t.gTribRegular.cClassTribReg = u"000001"_s;
             t.gDif.pDifUF = dec(u"10");
             t.gDif.pDifMun = dec(u"20.5");
             t.gDif.pDifCBS = dec(u"30.25");
         },
         [](const TNFSe &a, const TNFSe &b) {
             // The narrower comparisons come first because they name the list, entry or member
             // that differs; the last one takes the whole group and catches the fields none of
             // them covers, such as cIndOp and tpOper.
             mesmaLista(a.IBSCBS.gRefNFSe, b.IBSCBS.gRefNFSe, "gRefNFSe");
             mesmaLista(a.IBSCBS.valores.gReeRepRes.documentos, b.IBSCBS.valores.gReeRepRes.documentos,
                        "Documentos");
             EXPECT_TRUE(a.IBSCBS.dest == b.IBSCBS.dest);
             EXPECT_TRUE(a.IBSCBS.imovel == b.IBSCBS.imovel);
             EXPECT_TRUE(a.IBSCBS.valores.trib == b.IBSCBS.valores.trib);
             EXPECT_TRUE(a.IBSCBS == b.IBSCBS);
         }},
    };
    // All of them in one note: no part steps on another's keys.
    const std::vector<ParteDoFormulario> cada = partes;
    // Both functions capture cada by value, as the local vector is gone when the tests run. The
    // copy was taken before this push_back, so the combined row does not contain itself.
    // ConstrucaoCivilPorCodigo is skipped in filling and comparing alike: it writes to the same
    // ConstrucaoCivil as the address row and would change kind 1 to kind 2.
    partes.push_back({"TodasAsPartes",
                      [cada](TNFSe &n) {
                          for (const ParteDoFormulario &p : cada)
                              if (std::string_view(p.nome) != "ConstrucaoCivilPorCodigo")
                                  p.encher(n);
                      },
                      [cada](const TNFSe &a, const TNFSe &b) {
                          for (const ParteDoFormulario &p : cada)
                              if (std::string_view(p.nome) != "ConstrucaoCivilPorCodigo")
                                  p.comparar(a, b);
                      }});
    return partes;
}

} // namespace

// Holds no state; the parameter brings the row. The plain tests of the same name further down form
// a separate suite, as GoogleTest puts the prefix Partes/ before the parameterized one.
class FormularioIniPorParte : public ::testing::TestWithParam<ParteDoFormulario>
{
};

TEST_P(FormularioIniPorParte, EveryKeyReadsBackAsWritten)
{
    ProvedorDeFormularios f;
    TNFSe escrita;
    GetParam().encher(escrita);
    const QString texto = f.ini(escrita);
    SCOPED_TRACE(texto.toStdString());
    TNFSe lida = f.ler(texto);
    GetParam().comparar(escrita, lida);
    // Writing the read note again also covers what comparar strips out or does not look at, since
    // a key that changed or vanished alters the text.
    EXPECT_EQ(f.ini(lida), texto);
}

// The lambda turns nome into the last part of the test name, as in
// Partes/FormularioIniPorParte.EveryKeyReadsBackAsWritten/Email, so one row can be run alone with
// a filter.
INSTANTIATE_TEST_SUITE_P(Partes, FormularioIniPorParte, ::testing::ValuesIn(partesDoFormulario()),
                         [](const auto &info) { return std::string(info.param.nome); });

// A note without any list entry writes no numbered section and reads back
// with every list empty; one entry is numbered 1 in the width of its list.
TEST(FormularioIniPorParte, EmptyListsWriteNoSectionAndReadBackEmpty)
{
    ProvedorDeFormularios f;
    TNFSe vazia;
    const QString texto = f.ini(vazia);
    // The names have no closing bracket, so a section with any number matches; [Documentos also
    // covers [DocumentosDeducoes. ConstrucaoCivil and IBSCBSDPS carry no number here and are
    // likewise absent when nothing is filled in.
    for (const char16_t *secao : {u"[Deducoes", u"[Quartos", u"[Email", u"[Genericos", u"[Impostos", u"[Despesas",
                                  u"[Itens", u"[DadosDeducao", u"[DadosProssionalParceiro", u"[DocumentosDeducoes",
                                  u"[Parcelas", u"[gRefNFSe", u"[Documentos", u"[ConstrucaoCivil", u"[IBSCBSDPS"})
        EXPECT_FALSE(texto.contains(QString::fromUtf16(secao))) << QString::fromUtf16(secao).toStdString();
    const TNFSe lida = f.ler(texto);
    EXPECT_EQ(lida.Servico.Deducao.Count(), 0);
    EXPECT_EQ(lida.Quartos.Count(), 0);
    EXPECT_EQ(lida.email.Count(), 0);
    EXPECT_EQ(lida.Genericos.Count(), 0);
    EXPECT_EQ(lida.Servico.Imposto.Count(), 0);
    EXPECT_EQ(lida.Despesa.Count(), 0);
    EXPECT_EQ(lida.Servico.ItemServico.Count(), 0);
    EXPECT_EQ(lida.Servico.Valores.DocDeducao.Count(), 0);
    EXPECT_EQ(lida.CondicaoPagamento.Parcelas.Count(), 0);
    EXPECT_EQ(lida.IBSCBS.gRefNFSe.Count(), 0);
    EXPECT_EQ(lida.IBSCBS.valores.gReeRepRes.documentos.Count(), 0);

    TNFSe uma;
    uma.email.New().emailCC = u"a@example.com"_s;
    uma.Quartos.New().CodigoInternoQuarto = 5;
    uma.CondicaoPagamento.Parcelas.New().Parcela = u"1"_s;
    uma.IBSCBS.dest.xNome = u"Destino"_s;
    uma.IBSCBS.valores.gReeRepRes.documentos.New().docOutro.nDoc = u"N1"_s;
    const QString comUma = f.ini(uma);
    // The digits differ by list: one for Email, two for Parcelas, three for Quartos and four for
    // Documentos. Reader and writer must agree on them, or the first entry is not found.
    for (const char16_t *secao : {u"[Email1]", u"[Quartos001]", u"[Parcelas01]", u"[Documentos0001]"})
        EXPECT_TRUE(comUma.contains(QString::fromUtf16(secao))) << QString::fromUtf16(secao).toStdString();
}

// The reader stops each list where its form ends it: at a missing section,
// at "FIM" in its closing key, and for most lists at that key left empty.
TEST(FormularioIniPorParte, AListEndsWhereTheFormEndsIt)
{
    const struct
    {
        const char *caso;
        // These texts use a bare line feed where ini() writes CRLF, so the reader has to take
        // both.
        const char16_t *ini;
        // Entries expected in each list. With Deducoes001 and Deducoes003 the gap at 002 ends the
        // list, so the count is 1 and the third is not read. An empty ValorDeduzir ends the
        // deductions at 0, but an empty Descricao or Parcela still counts as an entry; Parcelas02
        // has no Parcela key at all, and that ends the instalments at 1.
        int deducoes, itens, parcelas;
    } casos[] = {
        {"a missing position ends the list", u"[Deducoes001]\nValorDeduzir=1\n[Deducoes003]\nValorDeduzir=3\n", 1, 0, 0},
        {"FIM closes it", u"[Deducoes001]\nValorDeduzir=1\n[Deducoes002]\nValorDeduzir=FIM\n", 1, 0, 0},
        {"an empty value closes the deductions", u"[Deducoes001]\nValorDeduzir=\n", 0, 0, 0},
        {"an item without a description is an item", u"[Itens001]\nDescricao=\n[Itens002]\nDescricao=FIM\n", 0, 1, 0},
        {"an instalment without a name is one", u"[Parcelas01]\nParcela=\n[Parcelas02]\nValor=5\n", 0, 0, 1},
    };
    ProvedorDeFormularios f;
    for (const auto &c : casos) {
        const TNFSe n = f.ler(QString::fromUtf16(c.ini));
        EXPECT_EQ(n.Servico.Deducao.Count(), c.deducoes) << c.caso;
        EXPECT_EQ(n.Servico.ItemServico.Count(), c.itens) << c.caso;
        EXPECT_EQ(n.CondicaoPagamento.Parcelas.Count(), c.parcelas) << c.caso;
    }
}
