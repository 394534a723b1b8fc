// Infisc own layout 1.00 and 1.01: the reference key against an independent
// Python computation, the document writer over its edge cases, writer ->
// reader round trips field by field, the requests and replies against a
// SOAP 1.1 stand-in on 127.0.0.1, and the checks that stop before anything
// is sent.
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/Infisc/ProvedorInfisc.h"
#include "tests/fiscal/nfse/providers/CidadeComVersao.h"
#include "tests/fiscal/nfse/providers/CidadePropriaDeTeste.h"
#include "tests/fiscal/nfse/providers/MensagemNoEnvelope.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

// Dereferences the parse result unchecked, so it is only for literals known to be valid numbers.
Decimal dec(const char16_t *t) { return *Decimal::parse(QStringView(t)); }

struct CidadeInfisc : vx::test::CidadeComVersao
{
    // Caxias do Sul, RS, with the layout version chosen by the test. The list names the operations
    // handed to the base class for this city.
    explicit CidadeInfisc(const QString &versao, bool homologacao = false)
        : CidadeComVersao(u"Infisc"_s, 4305108, u"RS"_s, versao,
                          {u"ConsultarLote"_s, u"ConsultarNFSePorFaixa"_s, u"ConsultarNFSePorChave"_s, u"CancelarNFSe"_s},
                          {{}, u"/ws/"_s, homologacao, true})
    {
        // Fixes the provider's clock, so that the transmission time in the requests is known: the
        // batch test expects "2026-12-30 09:05:07". The cast may give null, hence the guard; tests
        // that depend on the provider assert it themselves.
        if (auto *p = provedor())
            p->Momento = QDateTime(QDate(2026, 12, 30), QTime(9, 5, 7));
        // One request per operation: no note query after a cancellation.
        nfse.Configuracoes().Geral().ConsultaAposCancelar = false;
    }
    // Null when the component resolved to another provider class or to none.
    TVIVoNFSeProviderInfisc *provedor() { return dynamic_cast<TVIVoNFSeProviderInfisc *>(nfse.Provider()); }
    // Writes one note without sending it. A failed write is recorded but does not stop the test,
    // so the text returned may then be empty.
    QString escrever(const TNFSe &n, QString *alertas = nullptr)
    {
        QString xml, a;
        EXPECT_TRUE(nfse.Provider()->GerarXml(n, xml, a));
        if (alertas)
            *alertas = a;
        return xml;
    }
};

// The base note that the tests alter one point at a time. Its amounts agree with each other: 2
// units at 100 make 200, and 5% of 200 is an ISS of 10. Changing a value here moves expected
// values, reference keys and golden files below.
void preencher(TNFSe &n)
{
    // Model, series, number and this code, together with the provider's state and CNPJ, make up
    // the reference key. For this note it is 43, 11222333000181, 55, 00A, 000000015 and 000000007
    // joined.
    n.cNFSe = 7;
    n.ModeloNFSe = u"55"_s;
    n.SeriePrestacao = u"a"_s;
    n.Numero = u"15"_s;
    n.IdentificacaoRps.Numero = u"15"_s;
    n.IdentificacaoRps.Serie = u"1"_s;
    n.DataEmissao = QDateTime(QDate(2026, 12, 30), QTime(14, 5));
    n.DataEmissaoRps = n.DataEmissao;
    n.Producao = TnfseSimNao::snSim;
    n.Prestador.IdentificacaoPrestador.CpfCnpj = u"11222333000181"_s;
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = u"12345"_s;
    n.Prestador.RazaoSocial = u"Prestadora Ltda"_s;
    n.Prestador.Endereco.Endereco = u"Rua A"_s;
    n.Prestador.Endereco.Numero = u"10"_s;
    n.Prestador.Endereco.Bairro = u"Centro"_s;
    n.Prestador.Endereco.CodigoMunicipio = u"4305108"_s;
    n.Prestador.Endereco.xMunicipio = u"Caxias do Sul"_s;
    n.Prestador.Endereco.UF = u"RS"_s;
    n.Prestador.Endereco.CEP = u"95000000"_s;
    n.Prestador.Endereco.CodigoPais = 1058;
    n.Prestador.Endereco.xPais = u"Brasil"_s;
    n.Prestador.Contato.Telefone = u"5432221111"_s;
    // Eleven digits, so the writer must use the CPF element; one writer case swaps in a 14-digit
    // CNPJ.
    n.Tomador.IdentificacaoTomador.CpfCnpj = u"12345678909"_s;
    // The ampersand makes the round trip also prove that text is escaped on writing and restored
    // on reading.
    n.Tomador.RazaoSocial = u"Cliente & Cia"_s;
    n.Tomador.Endereco.Endereco = u"Rua B"_s;
    n.Tomador.Endereco.Numero = u"20"_s;
    n.Tomador.Endereco.Bairro = u"Bela Vista"_s;
    n.Tomador.Endereco.CodigoMunicipio = u"4305108"_s;
    n.Tomador.Endereco.xMunicipio = u"Caxias do Sul"_s;
    n.Tomador.Endereco.UF = u"RS"_s;
    n.Tomador.Endereco.CEP = u"95000001"_s;
    n.Tomador.Contato.Email = u"cliente@example.com"_s;
    n.Servico.MunicipioIncidencia = 4305108;
    n.Servico.Valores.ValorServicos = dec(u"200");
    n.Servico.Valores.ValorLiquidoNfse = dec(u"200");
    n.OutrasInformacoes = u"Pedido 42"_s;
    auto &i = n.Servico.ItemServico.New();
    i.CodServ = u"7"_s;
    i.Descricao = u"Consultoria"_s;
    i.Unidade = u"UN"_s;
    i.Quantidade = dec(u"2");
    i.ValorUnitario = dec(u"100");
    i.ValorTotal = dec(u"200");
    i.BaseCalculo = dec(u"200");
    i.Aliquota = dec(u"5");
    i.ValorISS = dec(u"10");
}

QString texto(const QString &xml, const QString &caminho) { return vx::test::TextoNoCaminho(xml, caminho); }

// Counts the children called nome under the path pai, which starts below the root. It returns -1
// when the path does not exist, so a missing parent is not mistaken for a parent with no such
// child.
int quantos(const QString &xml, const QString &pai, const QString &nome)
{
    vx::dfe::TVIVoXmlDocument d;
    d.LoadFromXml(xml);
    const vx::dfe::TVIVoXmlNode *n = d.Root();
    // Once a step is not found, n stays null through the rest of the path.
    for (const QString &p : pai.split(u'/', Qt::SkipEmptyParts))
        n = n ? n->Childrens().FindAnyNs(p) : nullptr;
    return n ? int(n->Childrens().FindAllAnyNs(nome).size()) : -1;
}

// The key computed by Python from the published IBGE state codes.
QString chavePeloPython(const QString &uf, const QString &cnpj, const QString &modelo, const QString &serie,
                        const QString &numero, int cNFSe)
{
    QProcess p;
    // The script trims each field, pads it with zeros on the left and then keeps the leftmost n
    // characters, so a number of 12 digits loses its last three. The model goes in as it is, and
    // an unknown state prints an empty line.
    p.start(u"python3"_s,
            {u"-c"_s,
             u"import sys\n"
             u"ufs={'RO':11,'AC':12,'AM':13,'RR':14,'PA':15,'AP':16,'TO':17,'MA':21,'PI':22,'CE':23,'RN':24,'PB':25,"
             u"'PE':26,'AL':27,'SE':28,'BA':29,'MG':31,'ES':32,'RJ':33,'SP':35,'PR':41,'SC':42,'RS':43,'MS':50,'MT':51,"
             u"'GO':52,'DF':53}\n"
             u"uf,cnpj,mod,serie,num,c=sys.argv[1:]\n"
             u"f=lambda t,n:t.strip().rjust(n,'0')[:n]\n"
             u"code=ufs.get(uf.strip().upper())\n"
             u"print('' if code is None else str(code)+f(''.join(ch for ch in cnpj if ch.isdigit()),14)+mod+"
             u"f(serie.upper(),3)+f(num,9)+f(c,9))\n"_s,
             uf, cnpj, modelo, serie, numero, QString::number(cNFSe)});
    // If Python cannot be started the output is empty, and every case that expects a key fails on
    // the comparison instead of passing unnoticed.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

TEST(Infisc, ReferenceKeyAgreesWithAnIndependentComputation)
{
    struct Caso
    {
        QString uf, cnpj, modelo, serie, numero;
        int c;
        qsizetype tamanho; // 0: no key
    };
    // The length is 2 + 14 + 3 + 9 + 9 = 37 plus the model, so model "1" gives 38 and "55" gives
    // 39. The cases also cover a punctuated CNPJ, a short one padded to 14 digits, a lower-case or
    // blank-padded state, a number and a code too long for nine digits, and a four-letter series
    // cut to three.
    const Caso casos[] = {
        {u"SP"_s, u"11.222.333/0001-81"_s, u"1"_s, u"a"_s, u"15"_s, 7, 38},
        {u"RS"_s, u"11222333000181"_s, u"55"_s, u"a"_s, u"15"_s, 7, 39},
        {u"sp"_s, u"11222333000181"_s, u"55"_s, u"1"_s, u"123456789012"_s, 1234567890, 39},
        {u" df "_s, u"123"_s, u"55"_s, u"ABCD"_s, u"1"_s, 0, 39},
        {u"XX"_s, u"11222333000181"_s, u"55"_s, u"1"_s, u"1"_s, 1, 0},
        {QString(), u"11222333000181"_s, u"55"_s, u"1"_s, u"1"_s, 1, 0},
    };
    for (const Caso &k : casos) {
        const QString chave = TVIVoNFSeProviderInfisc::ChaveDeReferencia(k.uf, k.cnpj, k.modelo, k.serie, k.numero, k.c);
        EXPECT_EQ(chave, chavePeloPython(k.uf, k.cnpj, k.modelo, k.serie, k.numero, k.c)) << k.uf.toStdString();
        EXPECT_EQ(chave.size(), k.tamanho) << k.uf.toStdString();
        // An unknown state must leave the key empty, not put a "not found" code in front of the
        // other fields.
        EXPECT_FALSE(chave.startsWith(u"-1"_s));
    }
    // Spelled out by hand, so that this one value depends neither on the provider nor on the
    // Python script. Series "a" becomes "00A".
    EXPECT_EQ(TVIVoNFSeProviderInfisc::ChaveDeReferencia(u"SP"_s, u"11222333000181"_s, u"1"_s, u"a"_s, u"15"_s, 7),
              u"35"_s + u"11222333000181"_s + u"1"_s + u"00A"_s + u"000000015"_s + u"000000007"_s);
}

TEST(Infisc, FreeTextPieces)
{
    // Text length against the expected piece lengths, with 250 as the limit. An exact multiple
    // leaves no empty piece at the end, and an empty text gives no piece at all.
    const std::pair<int, QList<int>> casos[] = {{0, {}}, {1, {1}}, {250, {250}}, {500, {250, 250}}, {600, {250, 250, 100}}};
    for (const auto &[tamanho, pedacos] : casos) {
        QList<int> t;
        for (const QString &p : TVIVoNFSeProviderInfisc::PedacosDoTexto(QString(tamanho, u'x')))
            t << int(p.size());
        EXPECT_EQ(t, pedacos) << tamanho;
    }
    // A blank at a cut stays inside a piece: the pieces are written
    // trimmed, and joined they are the text again.
    for (const QString &texto : {QString(249, u'a') + u" b"_s + QString(300, u'c'), QString(u"abc de "_s).repeated(100)}) {
        // In the first text the blank is character 250. Cutting after 250 would end a piece with
        // it and cutting after 249 would begin the next one with it, so the cut has to fall
        // earlier.
        const QStringList p = TVIVoNFSeProviderInfisc::PedacosDoTexto(texto);
        EXPECT_EQ(p.join(QString()), texto);
        for (const QString &x : p)
            EXPECT_LE(x.size(), 250);
        // Looks only at the inner cuts. The second text itself ends with a blank, which rightly
        // stays at the end of the last piece.
        for (int i = 0; i + 1 < p.size(); ++i)
            EXPECT_FALSE(p.at(i).endsWith(u' ') || p.at(i + 1).startsWith(u' ')) << i;
    }
}

TEST(Infisc, WriterEdgeCases)
{
    struct Caso
    {
        QString nome, versao;
        // Applied to a freshly filled note, so a case lists only what differs from the base.
        std::function<void(TNFSe &)> mudar;
        // Pairs of a path below the root and the text expected there.
        std::vector<std::pair<QString, QString>> esperados;
        // The provider's clock for the case. It matters for 1.01, where the place of service
        // depends on the date; cases that give no date run at the end of 2026.
        QDateTime agora = QDateTime(QDate(2026, 12, 30), QTime(9, 0));
    };
    // Stands for an element that is not in the document. An empty QString means something else:
    // the element is there but has no text.
    const QString a = u"<ausente>"_s;
    // The first two cases pin down what separates the layouts: 1.00 writes "anulada", natOp and
    // three decimals in vUnit, while 1.01 writes "cancelada", a "prest" group and four decimals.
    // The next two fix the date rule: in production one minute before 2026 the place of service is
    // left out, but in homologation it is written even with a clock in 2020.
    const Caso casos[] = {
        {u"1.00 comum"_s, u"1.00"_s, [](TNFSe &) {},
         {{u"infNFSe/Id/natOp"_s, u"1"_s}, {u"infNFSe/Id/cMunFG"_s, QString()}, {u"infNFSe/Id/anulada"_s, u"N"_s},
          {u"infNFSe/Id/hEmi"_s, u"14:05"_s}, {u"infNFSe/Id/dEmi"_s, u"2026-12-30"_s},
          {u"infNFSe/emit/CNPJ"_s, u"11222333000181"_s}, {u"infNFSe/prest"_s, a}, {u"infNFSe/TomS/CPF"_s, u"12345678909"_s},
          {u"infNFSe/TomS/CNPJ"_s, a}, {u"infNFSe/total/vReemb"_s, u"0.00"_s}, {u"infNFSe/total/ISS/vBCISS"_s, u"200.00"_s},
          {u"infNFSe/total/ISS/vISS"_s, u"10.00"_s}, {u"infNFSe/det/serv/vUnit"_s, u"100.000"_s},
          {u"infNFSe/det/serv/xServ"_s, u"Consultoria"_s}, {u"infNFSe/Observacoes/xinf"_s, u"Pedido 42"_s},
          {u"infNFSe/infAdic"_s, a}, {u"infNFSe/infAdicLT"_s, a}, {u"infNFSe/Id/cLocPrestacao"_s, a}}},
        {u"1.01 comum"_s, u"1.01"_s, [](TNFSe &) {},
         {{u"infNFSe/Id/natOp"_s, a}, {u"infNFSe/Id/cMunFG"_s, a}, {u"infNFSe/Id/anulada"_s, a},
          {u"infNFSe/Id/cancelada"_s, u"N"_s}, {u"infNFSe/Id/ambienteEmi"_s, u"1"_s},
          {u"infNFSe/Id/dataEmissaoRpsPapel"_s, u"2026-12-30"_s}, {u"infNFSe/prest/CNPJ"_s, u"11222333000181"_s},
          {u"infNFSe/det/serv/vUnit"_s, u"100.0000"_s}, {u"infNFSe/det/serv/localTributacao"_s, u"4305108"_s},
          {u"infNFSe/infAdicLT"_s, u"4305108"_s}, {u"infNFSe/infAdic"_s, u"Pedido 42"_s}, {u"infNFSe/infAdicAT"_s, u"1"_s},
          {u"infNFSe/Id/cLocPrestacao"_s, u"4305108"_s}, {u"infNFSe/Id/cPaisPrestacao"_s, u"1058"_s},
          {u"infNFSe/Observacoes"_s, a}, {u"infNFSe/total/vReemb"_s, a}}},
        {u"1.01 produção antes de 2026"_s, u"1.01"_s, [](TNFSe &) {},
         {{u"infNFSe/Id/cLocPrestacao"_s, a}, {u"infNFSe/Id/cPaisPrestacao"_s, a}},
         QDateTime(QDate(2025, 12, 31), QTime(23, 59))},
        {u"1.01 homologação antes de 2026"_s, u"1.01"_s, [](TNFSe &n) { n.Producao = TnfseSimNao::snNao; },
         {{u"infNFSe/Id/cLocPrestacao"_s, u"4305108"_s}, {u"infNFSe/Id/ambienteEmi"_s, u"2"_s}},
         QDateTime(QDate(2020, 1, 1), QTime(0, 0))},
        {u"1.01 sem data do rps"_s, u"1.01"_s, [](TNFSe &n) { n.DataEmissaoRps = QDateTime(); },
         {{u"infNFSe/Id/dataEmissaoRpsPapel"_s, a}}},
        {u"tomador CNPJ"_s, u"1.00"_s, [](TNFSe &n) { n.Tomador.IdentificacaoTomador.CpfCnpj = u"44555666000190"_s; },
         {{u"infNFSe/TomS/CNPJ"_s, u"44555666000190"_s}, {u"infNFSe/TomS/CPF"_s, a}}},
        {u"tomador sem documento"_s, u"1.00"_s, [](TNFSe &n) { n.Tomador.IdentificacaoTomador.CpfCnpj.clear(); },
         {{u"infNFSe/TomS/CNPJ"_s, QString()}}},
        {u"ISSST"_s, u"1.01"_s,
         [](TNFSe &n) {
             // With ISSST the item moves its base into the ISSST group, where 2% of 200 is 4.00,
             // and leaves vBCISS out of "serv". The total still carries the base of 200.00.
             n.Servico.ItemServico.Items(0).ValorISSST = dec(u"4");
             n.Servico.ItemServico.Items(0).AliqISSST = dec(u"2");
         },
         {{u"infNFSe/det/serv/vBCISS"_s, a}, {u"infNFSe/det/ISSST/vISSST"_s, u"4.00"_s},
          {u"infNFSe/det/ISSST/vRedBCST"_s, u"0.00"_s}, {u"infNFSe/det/ISSST/vBCST"_s, u"200.00"_s},
          {u"infNFSe/total/ISS/vBCISS"_s, u"200.00"_s}}},
        {u"sem alíquota, fora do Simples"_s, u"1.00"_s,
         [](TNFSe &n) {
             // With rate and amount both zero the two elements are left out, because the provider
             // of the service is not under Simples. The next case changes just that.
             n.Servico.ItemServico.Items(0).Aliquota = Decimal();
             n.Servico.ItemServico.Items(0).ValorISS = Decimal();
         },
         {{u"infNFSe/det/serv/pISS"_s, a}, {u"infNFSe/det/serv/vISS"_s, a}}},
        {u"sem alíquota, Simples"_s, u"1.00"_s,
         [](TNFSe &n) {
             n.Servico.ItemServico.Items(0).Aliquota = Decimal();
             n.Servico.ItemServico.Items(0).ValorISS = Decimal();
             // Under Simples the same zeros must be written as 0.00 instead of being omitted.
             n.OptanteSimplesNacional = TnfseSimNao::snSim;
         },
         {{u"infNFSe/det/serv/pISS"_s, u"0.00"_s}, {u"infNFSe/det/serv/vISS"_s, u"0.00"_s}}},
        {u"iss retido"_s, u"1.00"_s,
         [](TNFSe &n) {
             // Retained ISS changes elements in the total: the 10.00 goes to vSTISS and its base
             // to vBCSTISS, while vBCISS disappears.
             n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
             n.Servico.Valores.ValorIssRetido = dec(u"10");
         },
         {{u"infNFSe/total/ISS/vSTISS"_s, u"10.00"_s}, {u"infNFSe/total/ISS/vBCSTISS"_s, u"200.00"_s},
          {u"infNFSe/total/ISS/vBCISS"_s, a}}},
        {u"iss outra situação"_s, u"1.00"_s, [](TNFSe &n) { n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNenhum; },
         {{u"infNFSe/total/ISS"_s, QString()}}},
        {u"retenções 1.00"_s, u"1.00"_s, [](TNFSe &n) { n.Servico.Valores.ValorIr = dec(u"3"); },
         {{u"infNFSe/total/Ret/xRetIRF"_s, u"Retenção IRRF"_s}, {u"infNFSe/total/Ret/vRetIR"_s, u"3.00"_s}}},
        {u"retenções 1.01"_s, u"1.01"_s, [](TNFSe &n) { n.Servico.Valores.ValorIr = dec(u"3"); },
         {{u"infNFSe/total/Ret/xRetIRF"_s, a}, {u"infNFSe/total/Ret/vRetIR"_s, u"3.00"_s}}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome.toStdString());
        CidadeInfisc c(k.versao);
        ASSERT_NE(c.provedor(), nullptr);
        // Accents must survive, because one case expects "Retenção IRRF" letter for letter.
        c.nfse.Configuracoes().Geral().RetirarAcentos = false;
        // Overrides the moment set in the city's constructor, and has to come before the note is
        // written.
        c.provedor()->Momento = k.agora;
        TNFSe n;
        preencher(n);
        k.mudar(n);
        const QString xml = c.escrever(n);
        // The helper returns the error text of xmllint, so an empty string means the document
        // passed.
        EXPECT_EQ(vx::nfse::teste::Xmllint(xml.toUtf8()), QString());
        for (const auto &[caminho, esperado] : k.esperados)
            EXPECT_EQ(texto(xml, caminho), esperado) << caminho.toStdString() << "\n" << xml.toStdString();
        // The case name becomes the file name, with blanks turned into hyphens: "1.00 comum" is
        // kept as "nfse-1.00-comum.xml".
        vx::test::writeArtifact(u"nfse/infisc"_s, u"nfse-"_s + k.nome.simplified().replace(u' ', u'-') + u".xml"_s,
                                xml.toUtf8());
    }
}

TEST(Infisc, SixHundredCharactersGoInThreePiecesIn101)
{
    CidadeInfisc c(u"1.01"_s);
    TNFSe n;
    preencher(n);
    // No blank in the text, so the cuts fall at the full 250 characters: 250, 250 and 100, each in
    // an "infAdic" of its own.
    n.OutrasInformacoes = QString(600, u'y');
    const QString xml = c.escrever(n);
    EXPECT_EQ(quantos(xml, u"infNFSe"_s, u"infAdic"_s), 3);
}

// Writes a note, reads the XML into an empty note and compares the two. A field that the writer
// drops or the reader ignores shows up as a difference, provided the case gave it a value other
// than the default.
TEST(Infisc, WrittenDocumentReadsBackFieldByField)
{
    struct Caso
    {
        QString nome, versao;
        std::function<void(TNFSe &)> mudar;
    };
    const Caso casos[] = {
        {u"1.00"_s, u"1.00"_s, [](TNFSe &) {}},
        {u"1.01"_s, u"1.01"_s, [](TNFSe &) {}},
        {u"1.01 cancelada"_s, u"1.01"_s, [](TNFSe &n) { n.StatusRps = TStatusRPS::srCancelado; }},
        {u"1.01 ISSST"_s, u"1.01"_s,
         [](TNFSe &n) {
             n.Servico.ItemServico.Items(0).ValorISSST = dec(u"4");
             n.Servico.ItemServico.Items(0).AliqISSST = dec(u"2");
         }},
        {u"1.01 onze itens e texto de 600"_s, u"1.01"_s,
         [](TNFSe &n) {
             // Adds ten copies to the item already there, eleven in all, so the reader has to
             // collect repeated items, and the text below repeated "infAdic" pieces.
             for (int i = 1; i < 11; ++i)
                 n.Servico.ItemServico.New() = n.Servico.ItemServico.Items(0);
             // The phrase has 31 characters, so 20 repeats make 620; cut to 599 and closed with a
             // full stop it is exactly 600. It ends in a non-blank, since a trailing blank would
             // be trimmed on writing and the comparison would fail. The blanks between words also
             // put the cutting rule to work in a real document.
             n.OutrasInformacoes = QString(u"Informação complementar número "_s).repeated(20).left(599) + u'.';
         }},
        {u"1.01 obra, transportadora e despesas"_s, u"1.01"_s,
         [](TNFSe &n) {
             // Of the construction group, the street, the number and Art are compared after
             // reading; the country code is set but not compared.
             n.ConstrucaoCivil.Endereco.Endereco = u"Rua da Obra"_s;
             n.ConstrucaoCivil.Endereco.Numero = u"5"_s;
             n.ConstrucaoCivil.Endereco.CodigoPais = 1058;
             n.ConstrucaoCivil.Art = u"ART-1"_s;
             n.Transportadora.xNomeTrans = u"Transportes Sul"_s;
             n.Transportadora.xCpfCnpjTrans = u"44555666000190"_s;
             n.Transportadora.cMunTrans = 4305108;
             n.Transportadora.vTipoFreteTrans = TnfseFrete::tfTomador;
             // Two expenses with different numbers, texts and dates, so that swapped or merged
             // entries break the comparison of the whole list.
             for (int i = 1; i <= 2; ++i) {
                 auto &d = n.Despesa.New();
                 d.nItemDesp = QString::number(i);
                 d.xDesp = u"Despesa %1"_s.arg(i);
                 d.dDesp = QDateTime(QDate(2026, 12, i), QTime(0, 0));
                 d.vDesp = dec(u"12.5");
             }
         }},
        {u"1.00 retenções"_s, u"1.00"_s,
         [](TNFSe &n) {
             // Set on the item, not on the totals, and expected back on the item.
             n.Servico.ItemServico.Items(0).ValorPIS = dec(u"1.5");
             n.Servico.ItemServico.Items(0).ValorCOFINS = dec(u"2.5");
         }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome.toStdString());
        CidadeInfisc c(k.versao);
        // Otherwise the accented text of the long case could come back changed and fail for a
        // reason that has nothing to do with reading.
        c.nfse.Configuracoes().Geral().RetirarAcentos = false;
        TNFSe n;
        preencher(n);
        k.mudar(n);
        const QString xml = c.escrever(n);
        TNFSe l;
        TtpXML tipo{};
        QString tratado;
        // Stops here if the document cannot be read, as each comparison below would then fail
        // against an empty note.
        ASSERT_TRUE(c.nfse.Provider()->LerXML(xml, l, tipo, tratado));
        EXPECT_EQ(tipo, TtpXML::txmlNFSe);
        EXPECT_EQ(l.cNFSe, n.cNFSe);
        EXPECT_EQ(l.ModeloNFSe, n.ModeloNFSe);
        EXPECT_EQ(l.SeriePrestacao, n.SeriePrestacao);
        EXPECT_EQ(l.Numero, n.Numero);
        EXPECT_EQ(l.DataEmissao, n.DataEmissao);
        // The expected key can use the base values because no case touches the state, CNPJ, model,
        // series, number or code.
        EXPECT_EQ(l.refNF, TVIVoNFSeProviderInfisc::ChaveDeReferencia(u"RS"_s, u"11222333000181"_s, u"55"_s, u"a"_s,
                                                                       u"15"_s, 7));
        // The two sides use different fields: the written note says it is cancelled in StatusRps,
        // while the note read back says so in SituacaoNfse.
        EXPECT_EQ(l.SituacaoNfse, n.StatusRps == TStatusRPS::srCancelado ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal);
        EXPECT_EQ(l.OutrasInformacoes, n.OutrasInformacoes);
        const TDadosPrestador &p = l.Prestador;
        EXPECT_EQ(p.IdentificacaoPrestador.CpfCnpj, n.Prestador.IdentificacaoPrestador.CpfCnpj);
        EXPECT_EQ(p.IdentificacaoPrestador.InscricaoMunicipal, n.Prestador.IdentificacaoPrestador.InscricaoMunicipal);
        EXPECT_EQ(p.RazaoSocial, n.Prestador.RazaoSocial);
        // The provider's address is compared as a whole, the customer's field by field below,
        // where the city name is not among the fields checked.
        EXPECT_EQ(p.Endereco, n.Prestador.Endereco);
        EXPECT_EQ(p.Contato.Telefone, n.Prestador.Contato.Telefone);
        const TDadosTomador &t = l.Tomador;
        EXPECT_EQ(t.IdentificacaoTomador.CpfCnpj, n.Tomador.IdentificacaoTomador.CpfCnpj);
        EXPECT_EQ(t.RazaoSocial, n.Tomador.RazaoSocial);
        EXPECT_EQ(t.Endereco.Endereco, n.Tomador.Endereco.Endereco);
        EXPECT_EQ(t.Endereco.Numero, n.Tomador.Endereco.Numero);
        EXPECT_EQ(t.Endereco.Bairro, n.Tomador.Endereco.Bairro);
        EXPECT_EQ(t.Endereco.CodigoMunicipio, n.Tomador.Endereco.CodigoMunicipio);
        EXPECT_EQ(t.Endereco.UF, n.Tomador.Endereco.UF);
        EXPECT_EQ(t.Endereco.CEP, n.Tomador.Endereco.CEP);
        EXPECT_EQ(t.Contato.Email, n.Tomador.Contato.Email);
        EXPECT_EQ(l.Servico.Valores.ValorServicos, n.Servico.Valores.ValorServicos);
        EXPECT_EQ(l.Servico.Valores.ValorLiquidoNfse, n.Servico.Valores.ValorLiquidoNfse);
        // Guards the loop, which uses the same index on both lists.
        ASSERT_EQ(l.Servico.ItemServico.Count(), n.Servico.ItemServico.Count());
        for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
            const auto &x = n.Servico.ItemServico.Items(i), &y = l.Servico.ItemServico.Items(i);
            EXPECT_EQ(y.CodServ, x.CodServ) << i;
            EXPECT_EQ(y.Descricao, x.Descricao) << i;
            EXPECT_EQ(y.Quantidade, x.Quantidade) << i;
            EXPECT_EQ(y.ValorUnitario, x.ValorUnitario) << i;
            EXPECT_EQ(y.ValorTotal, x.ValorTotal) << i;
            EXPECT_EQ(y.BaseCalculo, x.BaseCalculo) << i;
            EXPECT_EQ(y.Aliquota, x.Aliquota) << i;
            EXPECT_EQ(y.ValorISS, x.ValorISS) << i;
            EXPECT_EQ(y.ValorISSST, x.ValorISSST) << i;
            // The ISSST rate is expected back only in 1.01; a note read from 1.00 must have it at
            // zero.
            EXPECT_EQ(y.AliqISSST, k.versao == u"1.01"_s ? x.AliqISSST : Decimal()) << i;
            EXPECT_EQ(y.ValorPIS, x.ValorPIS) << i;
            EXPECT_EQ(y.ValorCOFINS, x.ValorCOFINS) << i;
        }
        // The municipality of incidence is compared only for 1.01, where the writer puts it in
        // localTributacao and infAdicLT.
        if (k.versao == u"1.01"_s)
            EXPECT_EQ(l.Servico.MunicipioIncidencia, n.Servico.MunicipioIncidencia);
        EXPECT_EQ(l.ConstrucaoCivil.Endereco.Endereco, n.ConstrucaoCivil.Endereco.Endereco);
        EXPECT_EQ(l.ConstrucaoCivil.Endereco.Numero, n.ConstrucaoCivil.Endereco.Numero);
        EXPECT_EQ(l.ConstrucaoCivil.Art, n.ConstrucaoCivil.Art);
        // Compared whole in every case, so in cases that set no carrier or expenses the reader
        // must not invent them.
        EXPECT_EQ(l.Transportadora, n.Transportadora);
        EXPECT_EQ(l.Despesa, n.Despesa);
    }
}

TEST(Infisc, ChecksStopBeforeAnythingIsSent)
{
    struct Caso
    {
        QString nome;
        // Runs one operation and returns its response, which lives inside the component. The
        // lambdas spell out the reference as return type: a deduced type would be a copy, and the
        // reference handed back by std::function would point to a destroyed object.
        std::function<const TNFSeWebserviceResponse &(TVIVoNFSeX &)> rodar;
        QString codigo;
    };
    const Caso casos[] = {
        {u"uf desconhecida"_s,
         [](TVIVoNFSeX &x) -> const TNFSeWebserviceResponse & {
             TNFSe &n = x.NotasFiscais().New().NFSe();
             preencher(n);
             // No code exists for this state, so the reference key cannot be made and the send
             // stops with X136.
             n.Prestador.Endereco.UF = u"XX"_s;
             x.Emitir(u"1"_s, TmodoEnvio::meLoteAssincrono, false);
             return x.WebService().Emite;
         },
         u"X136"_s},
        {u"lote sem número"_s,
         [](TVIVoNFSeX &x) -> const TNFSeWebserviceResponse & {
             // The protocol "9" is given but the batch number is empty, and the protocol alone is
             // not enough.
             x.ConsultarLoteRps(u"9"_s, {});
             return x.WebService().ConsultaLoteRps;
         },
         u"X111"_s},
        {u"cancelar sem chave"_s,
         [](TVIVoNFSeX &x) -> const TNFSeWebserviceResponse & {
             // Code and number are filled in, leaving the missing key as the only reason to stop.
             TInfCancelamento p;
             p.CodCancelamento = u"1"_s;
             p.NumeroNFSe = u"1"_s;
             x.CancelarNFSe(p);
             return x.WebService().CancelaNFSe;
         },
         u"X118"_s},
        {u"cancelar sem código"_s,
         [](TVIVoNFSeX &x) -> const TNFSeWebserviceResponse & {
             // The reverse of the case above: with a key present, the missing cancellation code is
             // what gets reported.
             TInfCancelamento p;
             p.ChaveNFSe = u"4311"_s;
             p.NumeroNFSe = u"1"_s;
             x.CancelarNFSe(p);
             return x.WebService().CancelaNFSe;
         },
         u"X109"_s},
        {u"faixa sem datas"_s,
         [](TVIVoNFSeX &x) -> const TNFSeWebserviceResponse & {
             // Only the first number is given, with no last number and no dates. The range query
             // further down, which has both numbers and no dates, does go out.
             auto &i = x.WebService().ConsultaNFSe.InfConsultaNFSe;
             i.tpConsulta = TtpConsulta::tcPorFaixa;
             i.NumeroIniNFSe = u"1"_s;
             x.ConsultarNFSe();
             return x.WebService().ConsultaNFSe;
         },
         u"X137"_s},
        {u"chave vazia"_s,
         [](TVIVoNFSeX &x) -> const TNFSeWebserviceResponse & {
             // Gives the same X118 as a cancellation without a key.
             x.WebService().ConsultaNFSe.InfConsultaNFSe.tpConsulta = TtpConsulta::tcPorChave;
             x.ConsultarNFSe();
             return x.WebService().ConsultaNFSe;
         },
         u"X118"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome.toStdString());
        // A new city for each case, so the request count starts at zero; r points into this
        // component and is used only while it exists.
        CidadeInfisc c(u"1.00"_s);
        const TNFSeWebserviceResponse &r = k.rodar(c.nfse);
        EXPECT_FALSE(r.Sucesso);
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_EQ(r.Erros.first().Codigo, k.codigo) << r.Erros.first().Descricao.toStdString();
        // The error alone would not prove that the check came first; the count shows that no
        // request reached the city.
        EXPECT_EQ(c.quantos(), 0);
    }
}

namespace {
// Puts corpo in as markup, not as escaped text. Its elements carry no namespace of their own and
// so take the default one of the wrapper.
QByteArray envelope(const QByteArray &corpo)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body><r xmlns=\"http://ws.pc.gif.com.br/\">" +
           corpo + "</r></soap:Body></soap:Envelope>";
}
} // namespace

TEST(Infisc, BatchSendAndQueryAgainstTheStandIn)
{
    for (const QString versao : {u"1.00"_s, u"1.01"_s}) {
        SCOPED_TRACE(versao.toStdString());
        CidadeInfisc c(versao);
        // The answer has to be in place before the operation runs. The same member is replaced
        // later for the next request.
        c.resposta = vx::test::StandInResponse::bytes(
            "text/xml", envelope("<confirmaLote><cLote>77</cLote><dhRecbto>2026-12-30T09:05:09</dhRecbto><sit>100</sit>"
                                 "</confirmaLote>"));
        TNFSe &n = c.nfse.NotasFiscais().New().NFSe();
        preencher(n);
        c.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteAssincrono, false);
        const auto &e = c.nfse.WebService().Emite;
        // Stops the test if nothing was sent, because the request body is read below; the first
        // error is printed to show why.
        ASSERT_EQ(c.quantos(), 1) << (e.Erros.isEmpty() ? "" : e.Erros.first().Descricao.toStdString());
        EXPECT_TRUE(e.Sucesso) << (e.Erros.isEmpty() ? "" : e.Erros.first().Descricao.toStdString());
        // The shop sent batch "5", but the city's answer says 77, and that is the number the batch
        // query needs afterwards.
        EXPECT_EQ(e.NumeroLote, u"77"_s);
        EXPECT_EQ(e.Situacao, u"100"_s);
        const QByteArray corpo = c.ultimo().body;
        EXPECT_EQ(vx::nfse::teste::Xmllint(corpo), QString());
        // Searches the raw bytes for adjacent tags, so the order of the elements and the absence
        // of white space between them are checked too.
        EXPECT_TRUE(corpo.contains("<enviarLoteNotasRequest><envioLote versao=\"1.0\"><CNPJ>"));
        // The time is the fixed clock of the provider, written with a blank between date and time
        // and not with a "T".
        EXPECT_TRUE(corpo.contains("<dhTrans>2026-12-30 09:05:07</dhTrans><NFS-e><infNFSe"));
        // Only 1.01 is signed. Its signature is checked twice, first in the message the component
        // kept and then in the bytes that really travelled.
        if (versao == u"1.01"_s) {
            EXPECT_EQ(vx::nfse::teste::Xmlsec1Verifica(e.ArquivoEnvio.toUtf8()), QString());
            // The batch goes as markup: cut out of the body, its signature holds.
            const QByteArray recortado = vx::test::MensagemRecortada(corpo, e.ArquivoEnvio);
            ASSERT_FALSE(recortado.isEmpty());
            EXPECT_EQ(vx::nfse::teste::Xmlsec1Verifica(recortado), QString());
        } else
            EXPECT_FALSE(e.ArquivoEnvio.contains(u"Signature"_s));
        vx::test::writeArtifact(u"nfse/infisc"_s, u"envio-"_s + versao + u".xml"_s, corpo);

        // Two notes, the first processed ("100"): its messages are alerts,
        // the second one's errors; the last situation stays.
        c.resposta = vx::test::StandInResponse::bytes(
            "text/xml",
            envelope("<resultadoLote><cLote>77</cLote><sit>200</sit><NFSe><chvAcessoNFSe>A1</chvAcessoNFSe><sit>100</sit>"
                     "<motivos><mot>Processada</mot></motivos></NFSe><NFSe><chvAcessoNFSe>A2</chvAcessoNFSe><sit>217</sit>"
                     "<mot>Rejeitada: CNPJ</mot></NFSe></resultadoLote>"));
        // The protocol "9" is passed along, but what the request must carry is batch 77.
        c.nfse.ConsultarLoteRps(u"9"_s, u"77"_s);
        const auto &l = c.nfse.WebService().ConsultaLoteRps;
        EXPECT_TRUE(c.ultimo().body.contains("<cLote>77</cLote>"));
        // The two notes carry their message in different places, the first in "motivos/mot" and
        // the second directly in "mot"; both must be read.
        ASSERT_EQ(l.Alertas.size(), 1);
        EXPECT_EQ(l.Alertas.first().Descricao, u"Processada"_s);
        ASSERT_EQ(l.Erros.size(), 1);
        EXPECT_EQ(l.Erros.first().Descricao, u"Rejeitada: CNPJ"_s);
        // The summaries keep both notes whatever their outcome, in the order of the reply.
        ASSERT_EQ(l.Resumos.size(), 2);
        EXPECT_EQ(l.Resumos.at(1).ChaveDFe, u"A2"_s);
        // The value is the second note's 217 and not the 200 of the batch, since each situation
        // read replaces the one before.
        EXPECT_EQ(c.provedor()->Situacao(), u"217"_s);
    }
}

// Three operations on one component, with the answer changed before each. The query parameters are
// one shared object, so what an earlier step left there is still present in the next.
TEST(Infisc, KeyQueryCancellationAndRange)
{
    CidadeInfisc c(u"1.00"_s);
    TNFSe n;
    preencher(n);
    // The city's answer is built with the provider's own writer, so the query has to read a full
    // note and not a shortened sample.
    const QString nota = c.escrever(n);
    // The XML declaration is removed because it is allowed only at the very start of a document,
    // not inside the envelope.
    c.resposta = vx::test::StandInResponse::bytes(
        "text/xml", envelope("<resPedidoNFSe>" + nota.toUtf8().replace("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "") +
                             "<NFS-e><x/></NFS-e></resPedidoNFSe>"));
    auto &i = c.nfse.WebService().ConsultaNFSe.InfConsultaNFSe;
    i.tpConsulta = TtpConsulta::tcPorChave;
    // The reference key of the base note: 43, 11222333000181, 55, 00A, 000000015 and 000000007
    // joined.
    i.ChaveNFSe = u"43112223330001815500A000000015000000007"_s;
    c.nfse.ConsultarNFSe();
    const auto &q = c.nfse.WebService().ConsultaNFSe;
    ASSERT_EQ(c.quantos(), 1);
    EXPECT_TRUE(c.ultimo().body.contains("<obterNotaFiscalRequest><pedidoNFSe versao=\"1.0\">"));
    EXPECT_TRUE(q.Sucesso) << (q.Erros.isEmpty() ? "" : q.Erros.first().Descricao.toStdString());
    // The second NFS-e has no "infNFSe": it is left unread, and said so.
    ASSERT_GE(c.nfse.NotasFiscais().Count(), 1);
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"15"_s);
    EXPECT_EQ(q.Alertas.size(), 1);

    c.resposta = vx::test::StandInResponse::bytes(
        "text/xml", envelope("<resCancelaNFSe><sit>100</sit><nProt>P9</nProt><dhRecbto>2026-12-30 10:00:00</dhRecbto>"
                             "</resCancelaNFSe>"));
    TInfCancelamento p;
    // Takes the key from the query parameters, so this must happen before they are cleared for the
    // range query below.
    p.ChaveNFSe = i.ChaveNFSe;
    p.CodCancelamento = u"2"_s;
    p.NumeroNFSe = u"15"_s;
    c.nfse.CancelarNFSe(p);
    const auto &k = c.nfse.WebService().CancelaNFSe;
    // Situation 100 in the answer is reported as this text.
    EXPECT_EQ(k.DescSituacao, u"NFS-e Cancelada"_s);
    EXPECT_EQ(k.Protocolo, u"P9"_s);
    EXPECT_TRUE(c.ultimo().body.contains("<motivo>2</motivo>"));

    c.resposta = vx::test::StandInResponse::bytes("text/xml", envelope("<resPedidoLoteNFSe><mot>Nada</mot></resPedidoLoteNFSe>"));
    auto &f = c.nfse.WebService().ConsultaNFSe.InfConsultaNFSe;
    // f is the same object as i above. Clearing it removes the key and the query type of the first
    // query, which would otherwise mix with the range.
    f = {};
    f.tpConsulta = TtpConsulta::tcPorFaixa;
    f.DataInicial = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    f.DataFinal = QDateTime(QDate(2026, 12, 30), QTime(0, 0));
    f.SerieNFSe = u"A"_s;
    c.nfse.ConsultarNFSe();
    // With dates and a series but no numbers, the dates must go without a time and the series
    // right after them.
    const QByteArray faixa = c.ultimo().body;
    EXPECT_TRUE(faixa.contains("<emissaoInicial>2026-12-01</emissaoInicial><emissaoFinal>2026-12-30</emissaoFinal>"
                               "<serieNotaFiscal>A</serieNotaFiscal>"))
        << faixa.toStdString();
    QStringList codigos;
    for (const auto &e : c.nfse.WebService().ConsultaNFSe.Erros)
        codigos << e.Codigo;
    // Two errors in this order: the city's own message, which has no code, and then X203 because
    // no note came back.
    EXPECT_EQ(codigos, (QStringList{QString(), u"X203"_s}));
}

// A note the city returns without its identification does not hide the
// whole notes after it: both query readers read those and tell the shop
// which one was left unread.
TEST(Infisc, AnIncompleteReturnedNoteIsNamedAndTheNotesAfterItAreRead)
{
    // The key query and the range query have different reply elements but must treat the
    // incomplete note alike.
    for (const bool porChave : {true, false}) {
        SCOPED_TRACE(porChave ? "key query" : "range query");
        CidadeInfisc c(u"1.00"_s);
        TNFSe n;
        preencher(n);
        const QByteArray primeira = c.escrever(n).toUtf8().replace("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "");
        // The same note with another number, so the notes around the incomplete one can be told
        // apart; the check below makes sure the change reached the XML.
        n.Numero = u"16"_s;
        const QByteArray terceira = c.escrever(n).toUtf8().replace("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "");
        ASSERT_NE(primeira, terceira);
        const QByteArray raiz = porChave ? "resPedidoNFSe" : "resPedidoLoteNFSe";
        c.resposta = vx::test::StandInResponse::bytes(
            "text/xml", envelope("<" + raiz + ">" + primeira + "<NFS-e><chvAcessoNFSe>4311CHAVE2</chvAcessoNFSe></NFS-e>" +
                                 terceira + "</" + raiz + ">"));
        auto &i = c.nfse.WebService().ConsultaNFSe.InfConsultaNFSe;
        i = {};
        if (porChave) {
            i.tpConsulta = TtpConsulta::tcPorChave;
            i.ChaveNFSe = u"43112223330001815500A000000015000000007"_s;
        } else {
            i.tpConsulta = TtpConsulta::tcPorFaixa;
            // Both ends of the range are given, so the query is accepted without dates.
            i.NumeroIniNFSe = u"15"_s;
            i.NumeroFinNFSe = u"17"_s;
        }
        c.nfse.ConsultarNFSe();
        const auto &q = c.nfse.WebService().ConsultaNFSe;
        ASSERT_EQ(c.quantos(), 1);
        EXPECT_TRUE(q.Sucesso) << (q.Erros.isEmpty() ? "" : q.Erros.first().Descricao.toStdString());
        QStringList lidas;
        for (int k = 0; k < c.nfse.NotasFiscais().Count(); ++k)
            lidas << c.nfse.NotasFiscais().Items(k).NFSe().Numero;
        // The incomplete note adds no empty entry to the list, and the order of the reply is kept.
        EXPECT_EQ(lidas, (QStringList{u"15"_s, u"16"_s}));
        // The warning is an alert, not an error: the query still counts as successful, as checked
        // above.
        ASSERT_EQ(q.Alertas.size(), 1);
        EXPECT_EQ(q.Alertas.first().Codigo, u"X204"_s);
        // The position counts from 1, so the middle note is number 2. Its key comes from
        // "chvAcessoNFSe", the only thing that identifies it.
        EXPECT_EQ(q.Alertas.first().Descricao,
                  u"A NFS-e 2 da resposta (chave 4311CHAVE2) veio sem a identificação da nota (infNFSe/Id) e não foi lida."_s);
    }
}

// ---------------------------------------------------------------- case folders

#include "tests/support/GoldenFolder.h"

#include <QRegularExpression>

namespace {

const QString kRaizInfisc = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/infisc"_s;

// The parameter is the name of a case folder, not its full path.
class CasosInfisc : public ::testing::TestWithParam<QString>
{};

} // namespace

// Each case folder "<version>-<case>": caso.ini ([Caso] the operation;
// [Esperado] the outcome), resposta.xml (the SOAP body's content the city
// answers), pedido.xml (the message that went, its signature left out: the
// test CA is made anew) and, for the queries, the notes' numbers read.
TEST_P(CasosInfisc, RunsAgainstTheStandIn)
{
    const QString pasta = kRaizInfisc + u"/"_s + GetParam();
    const vx::IniFile caso = vx::test::CasoDaPasta(pasta);
    // Short readers for the two sections of caso.ini: v gives the input and e the expected
    // outcome.
    auto v = [&](const char16_t *k) { return caso.value(u"Caso"_s, QString::fromUtf16(k)); };
    auto e = [&](const char16_t *k) { return caso.value(u"Esperado"_s, QString::fromUtf16(k)); };
    // The version is the part of the folder name before the first hyphen, so a folder starting
    // with "1.01-" runs with layout 1.01.
    CidadeInfisc c(GetParam().section(u'-', 0, 0));
    ASSERT_NE(c.provedor(), nullptr);
    c.resposta = vx::test::StandInResponse::bytes("text/xml; charset=utf-8", envelope(vx::test::readGoldenFile(pasta + u"/resposta.xml"_s)));
    const QString op = v(u"Operacao");
    // Each branch below sets it to the response of the operation that ran, and the checks after
    // them are common to all.
    const TNFSeWebserviceResponse *r = nullptr;
    auto &ws = c.nfse.WebService();
    if (op == u"emitir"_s) {
        // The base note is sent, so a change in preencher also changes the pedido.xml expected by
        // these cases.
        preencher(c.nfse.NotasFiscais().New().NFSe());
        c.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteAssincrono, false);
        r = &ws.Emite;
    } else if (op == u"lote"_s) {
        c.nfse.ConsultarLoteRps(u"9"_s, u"77"_s);
        r = &ws.ConsultaLoteRps;
    } else if (op == u"faixa"_s) {
        auto &i = ws.ConsultaNFSe.InfConsultaNFSe;
        i.tpConsulta = TtpConsulta::tcPorFaixa;
        i.NumeroIniNFSe = u"10"_s;
        i.NumeroFinNFSe = u"20"_s;
        // Only the first date is given, together with both numbers; the last date stays unset.
        i.DataInicial = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
        c.nfse.ConsultarNFSe();
        r = &ws.ConsultaNFSe;
    } else {
        // Reached by any other value of Operacao, a misspelt or missing one included, so such a
        // case runs as a cancellation.
        TInfCancelamento p;
        p.ChaveNFSe = u"43112223330001815500A000000015000000007"_s;
        p.CodCancelamento = u"2"_s;
        p.NumeroNFSe = u"15"_s;
        c.nfse.CancelarNFSe(p);
        r = &ws.CancelaNFSe;
    }
    QStringList erros, alertas, notas;
    for (const auto &x : r->Erros)
        erros << x.Descricao;
    // Alerts with code X998 are left out of the comparison, so caso.ini does not have to list
    // them.
    for (const auto &x : r->Alertas)
        if (x.Codigo != u"X998"_s)
            alertas << x.Descricao;
    // Counts only notes that hold an XmlNfse. The note added by hand for "emitir" is in the same
    // list and does not count merely by being there.
    for (int i = 0; i < c.nfse.NotasFiscais().Count(); ++i)
        if (!c.nfse.NotasFiscais().Items(i).XmlNfse().isEmpty())
            notas << c.nfse.NotasFiscais().Items(i).NFSe().Numero;
    // Success is expected only when the file says "1"; any other value, or none, expects a
    // failure.
    EXPECT_EQ(r->Sucesso, e(u"Sucesso") == u"1"_s) << erros.join(u'|').toStdString();
    // The texts are joined with a bar, so their number and order count as well. An entry that is
    // absent from the file expects no errors.
    EXPECT_EQ(erros.join(u'|'), e(u"Erros"));
    EXPECT_EQ(alertas.join(u'|'), e(u"Alertas"));
    EXPECT_EQ(r->Situacao, e(u"Situacao"));
    EXPECT_EQ(notas.join(u','), e(u"Notas"));
    ASSERT_EQ(c.quantos(), 1);
    EXPECT_EQ(vx::nfse::teste::Xmllint(c.ultimo().body), QString());
    // The class after the name keeps "SignatureValue" and "SignatureMethod" from matching as the
    // start. The match runs to the last closing tag and crosses line breaks, so it takes the whole
    // block.
    static const QRegularExpression assinatura(u"<Signature[ >].*</Signature>"_s, QRegularExpression::DotMatchesEverythingOption);
    QString pedido = r->ArquivoEnvio;
    const bool assinado = pedido.contains(assinatura);
    // The layout alone decides the signature: 1.01 must have one in every operation, 1.00 in none.
    EXPECT_EQ(assinado, GetParam().startsWith(u"1.01"_s));
    // Has to be checked before the block is cut out below.
    if (assinado)
        EXPECT_EQ(vx::nfse::teste::Xmlsec1Verifica(pedido.toUtf8()), QString());
    pedido.remove(assinatura);
    // Keeps the message with its signature, while the golden comparison uses the copy without it.
    vx::test::writeArtifact(u"nfse/infisc"_s, GetParam() + u"-pedido.xml"_s, r->ArquivoEnvio.toUtf8());
    // The golden file ends with a line break that the message does not have.
    vx::test::compareWithGolden(pasta + u"/pedido.xml"_s, pedido.toUtf8() + "\n");
}

// One test per folder found, so a new case needs only a new folder and no change here.
INSTANTIATE_TEST_SUITE_P(Infisc, CasosInfisc, ::testing::ValuesIn(vx::test::PastasDosCasos(kRaizInfisc)),
                         vx::test::NomeDoTesteDoCaso());
