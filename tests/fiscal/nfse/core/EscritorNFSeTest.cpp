/*
 * Checks the base writer of service invoices and the IBS/CBS group it writes for the national DPS.
 * The first tests build a writer over a provider from the forms fixture and an invoice, then look
 * at its switches, codes, rates, identifiers and consolidated service. The IBS/CBS tests start
 * from a minimal group, change it case by case, write it with a new writer and compare the XML and
 * the alerts. Two of them also put the group into a model DPS and run xmllint on it, so they need
 * that program and the schema files.
 */
#include "tests/fiscal/nfse/FormularioNFSeFixture.h"

#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "tests/fiscal/nfse/NFSeFixtures.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::ProvedorDeFormularios;
using vx::nfse::test::dec;
using vx::dfe::TVIVoTipoCampo;

namespace {

// The XML text of a writer's node, without the declaration.
QString xmlDe(TNFSeWClass &w, std::unique_ptr<vx::dfe::TVIVoXmlNode> no)
{
    // A writer's method may return no node; that becomes an empty text, which can be compared like
    // any other.
    if (!no)
        return {};
    w.Document().SaveOptions = vx::dfe::TSaveOption::AsXML;
    return no->OuterXml();
}

// The quantity is fixed at 2 and the other amounts follow from the total: a total of 100 at a rate
// of 2 gives a unit value of 50 and an ISS of 2.
TItemServicoCollectionItem item(const QString &descricao, const char16_t *total, const char16_t *aliquota)
{
    TItemServicoCollectionItem i;
    i.Descricao = descricao;
    i.ItemListaServico = u"01.01"_s;
    i.Quantidade = dec(u"2");
    i.ValorUnitario = dec(total) / dec(u"2");
    i.ValorTotal = dec(total);
    i.BaseCalculo = dec(total);
    i.Aliquota = dec(aliquota);
    i.ValorISS = dec(total) * dec(aliquota) / dec(u"100");
    return i;
}

} // namespace

TEST(EscritorNFSe, TheCityParamsSetTheLayoutSwitches)
{
    using F = TFormatoItemListaServico;
    struct Caso
    {
        const char16_t *params;
        F item;
        TVIVoTipoCampo aliquota;
        bool dividir;
    } casos[] = {
        {u"", F::filsComFormatacao, TVIVoTipoCampo::tcDe4, false},
        {u"NaoFormatarItemServico", F::filsSemFormatacao, TVIVoTipoCampo::tcDe4, false},
        {u"NaoFormatarItemServicoSemZeroEsquerda", F::filsSemFormatacaoSemZeroEsquerda, TVIVoTipoCampo::tcDe4, false},
        {u"FormatarItemServicoSemZeroEsquerda", F::filsComFormatacaoSemZeroEsquerda, TVIVoTipoCampo::tcDe4, false},
        // The last key present wins.
        {u"NaoFormatarItemServico|FormatarItemServicoNaoSeAplica", F::filsNaoSeAplica, TVIVoTipoCampo::tcDe4, false},
        {u"Aliquota2Casas|Dividir100", F::filsComFormatacao, TVIVoTipoCampo::tcDe2, true},
    };
    for (const Caso &c : casos) {
        // The parameters go in with the provider, before the writer exists: the switches are read
        // right after its construction, with no other call in between.
        ProvedorDeFormularios f(QString::fromUtf16(c.params));
        TNFSe n;
        TNFSeWClass w(f.p(), n);
        EXPECT_EQ(w.FormatoItemListaServico, c.item) << QString::fromUtf16(c.params).toStdString();
        EXPECT_EQ(w.FormatoAliq, c.aliquota) << QString::fromUtf16(c.params).toStdString();
        EXPECT_EQ(w.DivAliq100, c.dividir) << QString::fromUtf16(c.params).toStdString();
        // From here on the values are the same for every row: none of the parameters in the table
        // may change them.
        EXPECT_EQ(w.FormatoDiscriminacao, TFormatoDiscriminacao::fdNenhum);
        EXPECT_EQ(w.TagIBSCBS, u"IBSCBS"_s);
        EXPECT_TRUE(w.GerarNSRps);
        EXPECT_FALSE(w.GerarIDRps);
        EXPECT_TRUE(w.Opcoes().AjustarTagNro);
        EXPECT_FALSE(w.Opcoes().ValidarListaServicos);
    }
}

TEST(EscritorNFSe, ItemCodesAreWrittenInTheLayoutsForm)
{
    using F = TFormatoItemListaServico;
    // A short code is filled up to four digits, and the form then decides on the dot and the
    // leading zero: 1.01 becomes 01.01, 0101, 1.01 or 101. A six-digit code passes unchanged. An
    // empty one becomes 00.00 in the formatted form but stays empty under filsNaoSeAplica.
    struct Caso
    {
        const char16_t *codigo;
        F formato;
        const char16_t *esperado;
    } casos[] = {
        {u"1.01", F::filsComFormatacao, u"01.01"},
        {u"1.01", F::filsSemFormatacao, u"0101"},
        {u"1.01", F::filsComFormatacaoSemZeroEsquerda, u"1.01"},
        {u"1.01", F::filsSemFormatacaoSemZeroEsquerda, u"101"},
        {u"1.01", F::filsNaoSeAplica, u"1.01"},
        {u"14.01", F::filsSemFormatacaoSemZeroEsquerda, u"1401"},
        {u"", F::filsComFormatacao, u"00.00"},
        {u"", F::filsNaoSeAplica, u""},
        {u"140100", F::filsComFormatacao, u"140100"},
        {u"140100", F::filsSemFormatacao, u"140100"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TNFSeWClass::FormatarItemServico(QString::fromUtf16(c.codigo), c.formato),
                  QString::fromUtf16(c.esperado))
            << QString::fromUtf16(c.codigo).toStdString() << " " << int(c.formato);
}

TEST(EscritorNFSe, RatesAreWrittenAsTheLayoutDeclaresThem)
{
    // The model's rates are percents; a fraction layout divides, nothing is
    // guessed from the size of the value.
    struct Caso
    {
        // The value 0.5 could pass for a fraction already, yet it is divided or kept by the switch
        // alone: 0.005 with it, 0.5 without.
        const char16_t *percentual;
        bool dividir;
        const char16_t *esperado;
    } casos[] = {
        {u"5", false, u"5"},   {u"5", true, u"0.05"},  {u"0.5", false, u"0.5"},
        {u"0.5", true, u"0.005"}, {u"0", true, u"0"},  {u"2.75", true, u"0.0275"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TNFSeWClass::NormatizarAliquota(dec(c.percentual), c.dividir), dec(c.esperado))
            << QString::fromUtf16(c.percentual).toStdString() << " " << c.dividir;
}

TEST(EscritorNFSe, IdentifiersAndFileNameComeFromTheRpsNumber)
{
    ProvedorDeFormularios f;
    TNFSe n;
    // The hyphen is dropped but the leading zeros stay, so "00-12" enters the identifiers as 0012,
    // followed by the series.
    n.IdentificacaoRps.Numero = u"00-12"_s;
    n.IdentificacaoRps.Serie = u"A"_s;
    // The writer works on n itself, not on a copy, so the identifiers it sets can be read from n
    // afterwards.
    TNFSeWClass w(f.p(), n);
    w.DefinirIDRps();
    EXPECT_EQ(n.InfID.ID, u"Rps_0012A"_s);
    EXPECT_EQ(w.ObterNomeArquivo(), u"0012.xml"_s);
    // Writes to the same field as DefinirIDRps, so the later of the two calls decides the
    // identifier.
    w.DefinirIDDeclaracao();
    EXPECT_EQ(n.InfID.ID, u"Dec_0012A"_s);
    try {
        // The base class has no layout of its own: a writer that does not override GerarXml ends
        // in this exception, whose text names the method.
        w.GerarXml();
        ADD_FAILURE() << "a base escreveu um leiaute";
    } catch (const EVIVoNFSeException &e) {
        EXPECT_EQ(e.message(), u"TNFSeWClass.GerarXml, não implementado"_s);
    }
}

TEST(EscritorNFSe, CpfCnpjNodeByTheNumberOfDigits)
{
    ProvedorDeFormularios f;
    TNFSe n;
    TNFSeWClass w(f.p(), n);
    struct Caso
    {
        const char16_t *numero;
        // Punctuation is removed before the digits are counted. Eleven digits make a Cpf; the
        // fourteen-digit and the twelve-digit numbers both come out as Cnpj.
        const char16_t *xml;
    } casos[] = {
        {u"529.982.247-25", u"<CpfCnpj><Cpf>52998224725</Cpf></CpfCnpj>"},
        {u"11.222.333/0001-81", u"<CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"},
        {u"112223330001", u"<CpfCnpj><Cnpj>112223330001</Cnpj></CpfCnpj>"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(xmlDe(w, w.GerarCPFCNPJ(QString::fromUtf16(c.numero))), QString::fromUtf16(c.xml));
    EXPECT_EQ(xmlDe(w, w.GerarCNPJ(u"11.222.333/0001-81"_s)), u"<Cnpj>11222333000181</Cnpj>"_s);
    // A 12-digit number is short for its CNPJ field: an alert, not a stop.
    EXPECT_FALSE(w.ListaDeAlertas().isEmpty());
}

TEST(EscritorNFSe, ItemsAreConsolidatedIntoACopyOfTheService)
{
    ProvedorDeFormularios f;
    TNFSe n;
    // This text and the 999 below differ from what the items give, so either of them showing up in
    // the result would mean that the items were not used.
    n.Servico.Discriminacao = u"Texto da tela"_s;
    n.Servico.Valores.ValorServicos = dec(u"999");
    n.Servico.ItemServico.New() = item(u"A"_s, u"100", u"2");
    TItemServicoCollectionItem b = item(u"B \"especial\""_s, u"50.5", u"5");
    b.ItemListaServico = u"14.01"_s;
    b.AliqRetPIS = dec(u"0.65");
    b.DescontoIncondicionado = dec(u"1.5");
    n.Servico.ItemServico.New() = b;
    // Taken before the writer touches the service, for the comparison that shows the invoice
    // itself did not change.
    const TNFSe antes = n;

    TNFSeWClass w(f.p(), n);
    w.FormatoDiscriminacao = TFormatoDiscriminacao::fdConsolidado;
    // Changed on the provider after the writer was built and still obeyed, so the separator is
    // read when the text is assembled.
    f.p().ConfigGeral().QuebradeLinha = u";"_s;
    TDadosServico s = w.MontarDiscriminacao(n.Servico);
    // The separator goes before each description, the first one included, hence the leading ";".
    // The text from the screen is gone.
    EXPECT_EQ(s.Discriminacao, u";A;B \"especial\""_s);
    EXPECT_EQ(s.Valores.ValorServicos, dec(u"150.5"));
    EXPECT_EQ(s.Valores.BaseCalculo, dec(u"150.5"));
    // The tax is the sum of the items' own: 100 at 2% is 2, 50.5 at 5% is 2.525, together 4.525.
    // The consolidated base times a single rate would give another value.
    EXPECT_EQ(s.Valores.ValorIss, dec(u"4.525"));
    EXPECT_EQ(s.Valores.DescontoIncondicionado, dec(u"1.5"));
    // A sum makes no sense for a code or a rate: the code, the rate and the PIS rate below are
    // those of the second item, not the 01.01 and 2 of the first.
    EXPECT_EQ(s.ItemListaServico, u"14.01"_s);
    EXPECT_EQ(s.Valores.Aliquota, dec(u"5"));
    EXPECT_EQ(s.Valores.AliquotaPis, dec(u"0.65"));
    // The invoice keeps what the screen put there.
    EXPECT_EQ(n, antes);

    w.FormatoDiscriminacao = TFormatoDiscriminacao::fdTabulado;
    // One pair of braces holds the list and each item is a bracketed group of name=value pairs.
    // Quotes are not escaped in this form, and numbers carry no padding zeros: 50.5 over 2 units
    // is 25.25.
    EXPECT_EQ(w.MontarDiscriminacao(n.Servico).Discriminacao,
              u"{[[Descricao=A][ItemServico=01.01][Quantidade=2][ValorUnitario=50][ValorServico=100]"
              u"[ValorBaseCalculo=100][Aliquota=2][DescontoIncondicionado=0]]"
              u"[[Descricao=B \"especial\"][ItemServico=14.01][Quantidade=2][ValorUnitario=25.25][ValorServico=50.5]"
              u"[ValorBaseCalculo=50.5][Aliquota=5][DescontoIncondicionado=1.5]]}"_s);

    // The JSON list is JSON: a quote in a description is escaped, numbers
    // carry "." whatever the machine's decimal mark.
    w.FormatoDiscriminacao = TFormatoDiscriminacao::fdJson;
    const QString json = w.MontarDiscriminacao(n.Servico).Discriminacao;
    QJsonParseError erro;
    const QJsonArray lista = QJsonDocument::fromJson(json.toUtf8(), &erro).array();
    // Fatal, like the size check after it, because the lines below index the list and would mean
    // nothing on a text that did not parse.
    ASSERT_EQ(erro.error, QJsonParseError::NoError) << json.toStdString();
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[1].toObject().value(u"Descricao"_s).toString(), u"B \"especial\""_s);
    // 50.5 has an exact binary form, so the doubles can be compared for equality.
    EXPECT_EQ(lista[1].toObject().value(u"ValorServico"_s).toDouble(), 50.5);
    EXPECT_TRUE(json.startsWith(u"[{\"Descricao\":\"A\",\"ItemServico\":\"01.01\",\"ValorUnitario\":50,"_s))
        << json.toStdString();

    // Without items there is nothing to consolidate: the service comes back equal to what went in,
    // even with the JSON form still selected.
    TNFSe vazia;
    vazia.Servico.Discriminacao = u"x"_s;
    vazia.Servico.Valores.ValorServicos = dec(u"7");
    EXPECT_EQ(w.MontarDiscriminacao(vazia.Servico), vazia.Servico);
}

TEST(EscritorNFSe, CityNameAndStateFromTheCityTable)
{
    ProvedorDeFormularios f;
    TNFSe n;
    TNFSeWClass w(f.p(), n);
    const vx::IniFile cidades = vx::IniFile::fromText(u"[3550308]\nNome=São Paulo\nUF=SP\n"_s);
    // The writer keeps only a pointer to the table, so cidades has to live as long as the writer
    // uses it.
    w.IniParams = &cidades;
    // Starts with a value the table does not hold, to show that the call really writes the state.
    QString uf = u"?"_s;
    EXPECT_EQ(w.ObterNomeMunicipioUF(3550308, uf), u"São Paulo"_s);
    EXPECT_EQ(uf, u"SP"_s);
    // An unknown code empties the state as well as the name; otherwise the SP of the previous call
    // would stay with a city that was not found.
    EXPECT_EQ(w.ObterNomeMunicipioUF(1234567, uf), QString());
    EXPECT_EQ(uf, QString());
}

// ---- The IBS/CBS group -------------------------------------------------------------------

namespace {

const QString kChave = u"35503082212345678000195000000000000126010000000001"_s;

// The smallest group that raises no complaint about missing values: it fills the three fields that
// the default group leaves empty. The cases below add to a new copy of it.
TIBSCBSDPS grupoMinimo()
{
    TIBSCBSDPS g;
    g.cIndOp = u"100301"_s;
    g.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
    g.valores.trib.gIBSCBS.cClassTrib = u"000001"_s;
    return g;
}

// What one writing produced: the XML of the group and the alerts raised on the way.
struct Escrita
{
    QString xml;
    QStringList alertas;
};

// Builds a new provider, invoice and writer for each call, so alerts and switches do not carry
// over from one case to the next.
Escrita escrever(const TIBSCBSDPS &g, const std::function<void(TNFSeWClass &)> &ajustar = {})
{
    ProvedorDeFormularios f;
    TNFSe n;
    TNFSeWClass w(f.p(), n);
    // Calling an empty std::function throws, so the adjustment is optional here. It comes after
    // the construction, so it has the last word over the switches set from the parameters.
    if (ajustar)
        ajustar(w);
    Escrita e;
    e.xml = xmlDe(w, w.GerarXMLIBSCBSDPS(g));
    // Read after the group is written, since the writing is what fills the list.
    e.alertas = w.ListaDeAlertas();
    return e;
}

// The DPS fixture with the group in its place, checked by xmllint against
// the national schema; the document is left for the tools checkers.
QString validarNoDPS(const QString &nome, const QString &grupo)
{
    QString dps = QString::fromUtf8(
        vx::test::readFile(QStringLiteral(VX_NFSE_TEST_DATA) + u"/dps-ibscbs/dps-modelo.xml"_s));
    // An empty result means a valid document, so a model that could not be read must return a
    // text, or the test would pass without checking anything.
    if (dps.isEmpty())
        return u"modelo do DPS não lido"_s;
    // The group goes in the DPS's own namespace, as the layout writes it.
    dps.replace(u"<!--IBSCBS-->"_s, grupo);
    const QString arquivo = vx::test::writeArtifact(u"nfse"_s, u"dps-ibscbs-"_s + nome + u".xml"_s, dps.toUtf8());
    QProcess xmllint;
    // xmllint reports schema errors on its error channel; merging the two lets readAll below
    // return them.
    xmllint.setProcessChannelMode(QProcess::MergedChannels);
    xmllint.start(u"xmllint"_s, {u"--noout"_s, u"--schema"_s,
                                  QStringLiteral(VX_NFSE_SCHEMAS) + u"/nacional/1.01/DPS_v1.01.xsd"_s, arquivo});
    // Also false when xmllint cannot be started, for example because it is not installed, so this
    // text covers that case too.
    if (!xmllint.waitForFinished(30000))
        return u"xmllint não terminou"_s;
    return xmllint.exitCode() == 0 ? QString() : QString::fromUtf8(xmllint.readAll());
}

} // namespace

TEST(IBSCBSDaDPS, AGroupOfDefaultsStillHasItsMandatoryFields)
{
    const Escrita e = escrever(TIBSCBSDPS());
    // Mandatory elements without a value are written as empty tags instead of being left out:
    // cIndOp, CST and cClassTrib.
    EXPECT_EQ(e.xml, u"<IBSCBS><finNFSe>0</finNFSe><indFinal>1</indFinal><cIndOp/><indDest>0</indDest>"
                     u"<valores><trib><gIBSCBS><CST/><cClassTrib/></gIBSCBS></trib></valores></IBSCBS>"_s);
    // One alert for each of the three empty elements. The XML is still produced, so a missing
    // value does not stop the writing.
    ASSERT_EQ(e.alertas.size(), 3) << e.alertas.join(u'\n').toStdString();
    for (const QString &a : e.alertas)
        EXPECT_TRUE(a.contains(u"Nenhum valor informado"_s)) << a.toStdString();
}

TEST(IBSCBSDaDPS, GroupsAreWrittenOnlyWhenTheyHoldTheirKeyFields)
{
    struct Caso
    {
        const char *nome;
        // preencher changes the group, ajustar the writer; contem and naoContem are pieces of XML
        // that must and must not appear.
        std::function<void(TIBSCBSDPS &)> preencher;
        std::function<void(TNFSeWClass &)> ajustar;
        std::vector<const char16_t *> contem, naoContem;
    } casos[] = {
        {"destinatario sem nome",
         [](TIBSCBSDPS &g) {
             // A document and a city are given but no name, and without the name the whole
             // recipient is left out.
             g.dest.CNPJCPF = u"52998224725"_s;
             g.dest.ender.endNac.cMun = 3550308;
         },
         {}, {}, {u"<dest>"}},
        {"municipio sem CEP",
         [](TIBSCBSDPS &g) {
             g.dest.xNome = u"Tomador"_s;
             g.dest.CNPJCPF = u"52998224725"_s;
             // The city alone, with no CEP, is not enough for endNac: that element is dropped
             // while the street and the rest of the address are still written.
             g.dest.ender.endNac.cMun = 3550308;
             g.dest.ender.xLgr = u"Rua A"_s;
             g.dest.ender.nro = u"1"_s;
             g.dest.ender.xBairro = u"Centro"_s;
         },
         {}, {u"<dest><CPF>52998224725</CPF><xNome>Tomador</xNome><end><xLgr>Rua A</xLgr>"}, {u"<endNac>"}},
        {"imovel so com logradouro", [](TIBSCBSDPS &g) { g.imovel.ender.xLgr = u"Rua B"_s; }, {}, {},
         {u"<imovel>"}},
        {"sem trib regular nem diferimento pelos interruptores",
         [](TIBSCBSDPS &g) {
             // Both groups hold values that would normally be written, so their absence comes from
             // the two switches turned off below.
             g.valores.trib.gIBSCBS.gTribRegular.CSTReg = TCSTIBSCBS::cst200;
             g.valores.trib.gIBSCBS.gDif.pDifUF = dec(u"10");
         },
         [](TNFSeWClass &w) {
             w.GerarTribRegular = false;
             w.GerargDif = false;
         },
         {}, {u"gTribRegular", u"gDif"}},
        {"trib regular e diferimento",
         [](TIBSCBSDPS &g) {
             g.valores.trib.gIBSCBS.gTribRegular.CSTReg = TCSTIBSCBS::cst200;
             g.valores.trib.gIBSCBS.gTribRegular.cClassTribReg = u"200001"_s;
             // One percentage of the three is enough to bring the whole gDif group; the other two
             // go out as 0.00, and 12.5 is written with two decimals as 12.50.
             g.valores.trib.gIBSCBS.gDif.pDifMun = dec(u"12.5");
         },
         {},
         {u"<gTribRegular><CSTReg>200</CSTReg><cClassTribReg>200001</cClassTribReg></gTribRegular>",
          u"<gDif><pDifUF>0.00</pDifUF><pDifMun>12.50</pDifMun><pDifCBS>0.00</pDifCBS></gDif>"},
         {}},
        {"nomes do layout",
         [](TIBSCBSDPS &g) { g.valores.trib.gIBSCBS.gTribRegular.CSTReg = TCSTIBSCBS::cst200; },
         [](TNFSeWClass &w) {
             // The tag names are fields of the writer, so a layout can rename the elements without
             // a method of its own.
             w.TagIBSCBS = u"gIBSCBSCidade"_s;
             w.TagCST = u"cst"_s;
             w.TagCSTReg = u"cstReg"_s;
         },
         {u"<gIBSCBSCidade>", u"<cst>000</cst>", u"<cstReg>200</cstReg>"}, {u"<IBSCBS>", u"<CST>"}},
    };
    for (const Caso &c : casos) {
        // A new minimal group for each case, because preencher changes it in place.
        TIBSCBSDPS g = grupoMinimo();
        c.preencher(g);
        const Escrita e = escrever(g, c.ajustar);
        for (const char16_t *t : c.contem)
            EXPECT_TRUE(e.xml.contains(QString::fromUtf16(t))) << c.nome << "\n" << e.xml.toStdString();
        for (const char16_t *t : c.naoContem)
            EXPECT_FALSE(e.xml.contains(QString::fromUtf16(t))) << c.nome << "\n" << e.xml.toStdString();
    }
}

TEST(IBSCBSDaDPS, ReferencedNotesAboveTheLimitAreAllWrittenWithOneAlert)
{
    // The last count within the limit and the first one above it.
    for (int quantas : {99, 100}) {
        TIBSCBSDPS g = grupoMinimo();
        // The index, padded to ten digits, replaces the end of the key: reference 7 ends in
        // 0000000007. The keys keep the length of kChave and no two are equal.
        for (int i = 0; i < quantas; ++i)
            g.gRefNFSe.New().refNFSe = kChave.left(40) + u"%1"_s.arg(i, 10, 10, QChar(u'0'));
        const Escrita e = escrever(g);
        EXPECT_EQ(e.xml.count(u"<refNFSe>"_s), quantas);
        // One alert for the list as a whole, not one for each reference beyond the limit.
        const qsizetype limite = e.alertas.filter(u"Máximo 99"_s).size();
        EXPECT_EQ(limite, quantas == 100 ? 1 : 0) << e.alertas.join(u'\n').toStdString();
        // The national schema holds 99 references: the alert tells the
        // truth the validation then confirms.
        const QString erro = validarNoDPS(u"referencias-%1"_s.arg(quantas), e.xml);
        if (quantas == 99)
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        else
            EXPECT_TRUE(erro.contains(u"refNFSe"_s)) << erro.toStdString();
    }
}

TEST(IBSCBSDaDPS, EveryVariantValidatesInTheNationalDPS)
{
    struct Caso
    {
        // Also goes into the name of the document left on disk, so it must be unique among the
        // cases and fit for a file name.
        const char16_t *nome;
        std::function<void(TIBSCBSDPS &)> preencher;
    } casos[] = {
        {u"minimo", [](TIBSCBSDPS &) {}},
        {u"destinatario-nacional",
         [](TIBSCBSDPS &g) {
             g.indDest = TindDest::idTomadorAdquirenteIguais;
             g.tpOper = TtpOperGovNFSe::togFornecimento;
             g.tpEnteGov = TtpEnteGov::tcgMunicipios;
             g.dest.CNPJCPF = u"11222333000181"_s;
             g.dest.xNome = u"Destinatário Ltda"_s;
             g.dest.ender.endNac.cMun = 3550308;
             g.dest.ender.endNac.CEP = u"01001000"_s;
             g.dest.ender.xLgr = u"Praça da Sé"_s;
             g.dest.ender.nro = u"100"_s;
             g.dest.ender.xBairro = u"Sé"_s;
             g.dest.fone = u"11999990000"_s;
             g.dest.email = u"dest@example.com"_s;
         }},
        {u"destinatario-exterior",
         [](TIBSCBSDPS &g) {
             // A recipient abroad has a NIF in place of CNPJCPF and fills endExt instead of
             // endNac.
             g.dest.NIF = u"AR-30712345678"_s;
             g.dest.xNome = u"Cliente del Exterior"_s;
             // The model holds the country as a Bacen number, so the two-letter ISO code is
             // converted here.
             g.dest.ender.endExt.cPais = SiglaISO2ToCodPaisBacen(u"AR");
             g.dest.ender.endExt.cEndPost = u"C1002"_s;
             g.dest.ender.endExt.xCidade = u"Buenos Aires"_s;
             g.dest.ender.endExt.xEstProvReg = u"CABA"_s;
             g.dest.ender.xLgr = u"Avenida de Mayo"_s;
             g.dest.ender.nro = u"500"_s;
             g.dest.ender.xBairro = u"Monserrat"_s;
         }},
        {u"imovel-cib",
         [](TIBSCBSDPS &g) {
             g.imovel.inscImobFisc = u"12345"_s;
             // This case identifies the property by cCIB and gives no address; the next one gives
             // the address and no cCIB.
             g.imovel.cCIB = u"12345678"_s;
         }},
        {u"imovel-endereco",
         [](TIBSCBSDPS &g) {
             g.imovel.ender.CEP = u"01001000"_s;
             g.imovel.ender.xLgr = u"Rua da Obra"_s;
             g.imovel.ender.nro = u"S/N"_s;
             g.imovel.ender.xBairro = u"Centro"_s;
         }},
        {u"documentos-e-tributacao",
         [](TIBSCBSDPS &g) {
             g.gRefNFSe.New().refNFSe = kChave;
             // d is filled completely before the second New() below, so it does not matter whether
             // adding an item moves the first one.
             TdocumentosCollectionItem &d = g.valores.gReeRepRes.documentos.New();
             d.dFeNacional.tipoChaveDFe = TtipoChaveDFe::tcNFe;
             d.dFeNacional.ChaveDFe = u"35260112345678000195550010000000011000000015"_s;
             d.fornec.CNPJCPF = u"11222333000181"_s;
             d.fornec.xNome = u"Fornecedor"_s;
             d.dtEmiDoc = QDateTime(QDate(2026, 1, 10), QTime(0, 0));
             d.dtCompDoc = QDateTime(QDate(2026, 1, 10), QTime(0, 0));
             d.tpReeRepRes = TtpReeRepRes::trrr01;
             d.vlrReeRepRes = dec(u"12.3");
             TdocumentosCollectionItem &o = g.valores.gReeRepRes.documentos.New();
             // The second document is identified by docOutro instead of a national key and has no
             // supplier, so the two items cover both ways of naming a document.
             o.docOutro.nDoc = u"R-77"_s;
             o.docOutro.xDoc = u"Recibo"_s;
             o.dtEmiDoc = o.dtCompDoc = QDateTime(QDate(2026, 1, 11), QTime(0, 0));
             o.tpReeRepRes = TtpReeRepRes::trrr99;
             // Type trrr99 comes with a description of its own here; the trrr01 item above has
             // none.
             o.xTpReeRepRes = u"Outro repasse"_s;
             o.vlrReeRepRes = dec(u"5");
             g.valores.trib.gIBSCBS.gTribRegular.CSTReg = TCSTIBSCBS::cst200;
             g.valores.trib.gIBSCBS.gTribRegular.cClassTribReg = u"200001"_s;
             g.valores.trib.gIBSCBS.gDif.pDifUF = dec(u"10");
         }},
    };
    for (const Caso &c : casos) {
        TIBSCBSDPS g = grupoMinimo();
        c.preencher(g);
        const Escrita e = escrever(g);
        // The whole DPS is validated, not just the group, so an element in the wrong order or a
        // missing one is found as well.
        const QString erro = validarNoDPS(QString::fromUtf16(c.nome), e.xml);
        EXPECT_TRUE(erro.isEmpty()) << QString::fromUtf16(c.nome).toStdString() << "\n" << erro.toStdString() << e.xml.toStdString();
    }
}
