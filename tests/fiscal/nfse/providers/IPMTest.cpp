// IPM own layout 1.00 and 1.01: the selection rows, the document writer
// over its edge cases, writer -> reader round trips field by field, the
// query-string and header table against a stand-in on 127.0.0.1 (the
// multipart body parsed by Python's email package), the reply readings, and
// the checks that stop before anything is sent.
#include "core/util/TextFold.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"
#include "fiscal/nfse/providers/IPM/ProvedorIPM.h"
#include "tests/fiscal/nfse/providers/CamposLidos.h"
#include "tests/fiscal/nfse/providers/CidadeComVersao.h"
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"
#include "tests/support/GoldenFolder.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

// The parse result is dereferenced without a check, so the text has to be a valid number with a
// decimal point, such as u"1234.5". The documents under test write the same value with a comma, as
// "1234,50", so expected document texts are kept as strings and do not go through this helper.
Decimal dec(const char16_t *t) { return *Decimal::parse(QStringView(t)); }

// The credentials of the base fixture under short names. The wire test needs the exact values
// twice: to find them where the request has to carry them, and to prove that the password is
// missing from what is saved.
const QString kUsuario = vx::test::CidadeComVersao::kUsuario;
const QString kSenha = vx::test::CidadeComVersao::kSenha;

// A city of the IPM system at one version and with the city parameters given.
struct CidadeIPM : vx::test::CidadeComVersao
{
    // The defaults give a production city at path /ws/ with credentials set. The path may bring
    // its own query string, as in "/ws/?pg=rest", which changes what is appended to requests.
    // Passing credenciais as false is how the X119 cases are reached. The municipality code is the
    // same 4205407 that preencher gives the provider, so provider and city agree.
    CidadeIPM(const QString &versao, const QString &params = {}, const QString &caminho = u"/ws/"_s,
              bool homologacao = false, bool credenciais = true)
        : CidadeComVersao(u"IPM"_s, 4205407, u"SC"_s, versao,
                          {u"GerarNFSe"_s, u"ConsultarLote"_s, u"ConsultarNFSeRps"_s, u"ConsultarNFSe"_s,
                           u"CancelarNFSe"_s},
                          {params, caminho, homologacao, credenciais})
    {
    }
    // Gives null when the city has no provider or one of another class, so tests assert the result
    // before using it. The cast also succeeds for the 1.01 city, whose registered class is
    // TVIVoNFSeProviderIPM101, and that holds only while that class derives from this one.
    TVIVoNFSeProviderIPM *provedor() { return dynamic_cast<TVIVoNFSeProviderIPM *>(nfse.Provider()); }
};

// A note with the values every case starts from.
void preencher(TNFSe &n, const QString &numero = u"15"_s)
{
    // Number and series together form the document's identifier: "15" and "1" become "nfse_15.1".
    // The number also decides whether the rps group is written, since "0" or "A1" drops the group.
    n.IdentificacaoRps.Numero = numero;
    n.IdentificacaoRps.Serie = u"1"_s;
    // Both dates get the same moment, with non-zero seconds so that a lost time part would show up
    // as something other than 08:30:15.
    n.DataEmissaoRps = n.DataEmissao = QDateTime(QDate(2026, 12, 30), QTime(8, 30, 15));
    // The first of the month differs from the issue day on purpose of the checks:
    // data_fato_gerador must be 01/12/2026 while the RPS date is 30/12/2026, so swapping the two
    // fields is noticed.
    n.Competencia = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    // Given with its mask; the written document and the note read back must both hold the bare
    // digits, 11222333000181.
    n.Prestador.IdentificacaoPrestador.CpfCnpj = u"11.222.333/0001-81"_s;
    n.Prestador.Endereco.CodigoMunicipio = u"4205407"_s;
    n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPJforaMunicipio;
    n.Tomador.IdentificacaoTomador.CpfCnpj = u"44555666000190"_s;
    n.Tomador.IdentificacaoTomador.InscricaoEstadual = u"123456789"_s;
    n.Tomador.RazaoSocial = u"Cliente & Filhos Ltda"_s;
    n.Tomador.NomeFantasia = u"Cliente"_s;
    n.Tomador.Endereco.Endereco = u"Rua das Flores"_s;
    n.Tomador.Endereco.Numero = u"100"_s;
    n.Tomador.Endereco.Complemento = u"Sala 2"_s;
    n.Tomador.Endereco.PontoReferencia = u"Perto da praça"_s;
    n.Tomador.Endereco.Bairro = u"Centro"_s;
    // A municipality other than the provider's 4205407. The reader compares the two to tell a
    // company of the city from one outside it, so the round trip expects tpPJforaMunicipio for
    // this taker.
    n.Tomador.Endereco.CodigoMunicipio = u"3550308"_s;
    n.Tomador.Endereco.CEP = u"01001-000"_s;
    n.Tomador.Contato.Email = u"cliente@example.com"_s;
    n.Tomador.Contato.DDD = u"48"_s;
    n.Tomador.Contato.Telefone = u"32221111"_s;
    // The amounts agree with the item below: 2 units at 617.25 make 1234.50, which is also the
    // item's taxable value. Change one of them and the others have to follow.
    n.Servico.Valores.ValorServicos = dec(u"1234.5");
    // The note's rate is 2 while the item's is 2.5. The difference lets a case clear the item's
    // rate and see the note's rate, "2,0000", take its place.
    n.Servico.Valores.Aliquota = dec(u"2");
    n.Servico.Valores.ValorIr = dec(u"10.25");
    n.OutrasInformacoes = u"Pedido 42"_s;
    // Adds the one item that the cases later reach as Items(0), so a case may change the item only
    // after this function has run.
    auto &i = n.Servico.ItemServico.New();
    i.TribMunPrestador = TnfseSimNao::snSim;
    i.CodMunPrestacao = u"4205407"_s;
    i.TipoUnidade = TUnidade::tuQtde;
    i.Quantidade = dec(u"2");
    i.ValorUnitario = dec(u"617.25");
    // Written with a dot here; the document carries the four digits "0107", and the reader gives
    // back that same dotless form.
    i.ItemListaServico = u"01.07"_s;
    i.Descricao = u"Suporte técnico"_s;
    i.Aliquota = dec(u"2.5");
    i.SituacaoTributaria = 0;
    i.ValorTributavel = dec(u"1234.5");
}

// Writes the note with the city's provider and returns the XML. A failed write is a non-fatal
// failure, so the caller still goes on with whatever text came out. Pass alertas to get the
// writer's warnings; leave it null to ignore them.
QString escrever(CidadeIPM &c, const TNFSe &n, QString *alertas = nullptr)
{
    QString xml, a;
    EXPECT_TRUE(c.nfse.Provider()->GerarXml(n, xml, a));
    if (alertas)
        *alertas = a;
    return xml;
}

// Paths start below the root element, so "nf/valor_total" is looked up inside nfse. A missing
// element comes back as "<ausente>", while an element that is there but empty compares equal to
// QString(), which keeps the two situations apart in the tables.
QString texto(const QString &xml, const QString &caminho) { return vx::test::TextoNoCaminho(xml, caminho); }

// Python's email package over a multipart request: its parts as a JSON list
// of {name, filename, body}; what went wrong otherwise.
QJsonArray partesPeloPython(const vx::test::StandInRequest &r)
{
    // The request body does not hold its own Content-Type, which names the multipart boundary. The
    // header value therefore travels as a command-line argument and the raw body through standard
    // input, and the script joins them into one message that the email parser can split.
    QProcess p;
    // Each part's body is decoded as cp1252, so accented text compares correctly only if the
    // request was sent in that charset. json.dumps escapes non-ASCII characters by default, which
    // makes the output independent of the locale. A body that is not multipart trips the assert
    // and ends the script with a non-zero exit code.
    p.start(u"python3"_s,
            {u"-c"_s, u"import sys,json,email\n"
                      u"ct=sys.argv[1]\n"
                      u"m=email.message_from_bytes(b'Content-Type: '+ct.encode()+b'\\r\\n\\r\\n'+sys.stdin.buffer.read())\n"
                      u"assert m.is_multipart(), 'não é multipart'\n"
                      u"out=[]\n"
                      u"for part in m.get_payload():\n"
                      u"  out.append({'name':part.get_param('name',header='content-disposition'),"
                      u"'filename':part.get_filename(),'body':part.get_payload(decode=True).decode('cp1252')})\n"
                      u"print(json.dumps(out))\n"_s,
             QString::fromLatin1(r.header("Content-Type"))});
    p.write(r.body);
    // The script reads standard input up to its end. Without closing the channel it would keep
    // waiting, and the call below would run into its 60-second limit.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    const QByteArray saida = p.readAllStandardOutput();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // If the script failed, its output is not JSON and this yields an empty array. Callers check
    // the size before indexing, so the failure shows up there as well.
    return QJsonDocument::fromJson(saida).array();
}

const QString kNfseRetornada = uR"(<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem><nfse><nf><numero_nfse>987</numero_nfse><serie_nfse>1</serie_nfse><data_nfse>30/12/2026</data_nfse><hora_nfse>08:31:02-03:00</hora_nfse><link_nfse>https://ipm.example/nfse?a=1&amp;b=2</link_nfse><cod_verificador_autenticidade>ABC123</cod_verificador_autenticidade><situacao_codigo_nfse>1</situacao_codigo_nfse><situacao_descricao_nfse>Emitida</situacao_descricao_nfse></nf><rps><nro_recibo_provisorio>15</nro_recibo_provisorio></rps></nfse></retorno>)"_s;

} // namespace

// ---------------------------------------------------------------- selection

TEST(IPM, SelectionRowsGiveTheClassByVersionOnly)
{
    // Looks rows up in the default registry directly, without building a city, so it tests the
    // table and not the provider objects.
    const RegistroDeProvedores &r = RegistroDeProvedores::Padrao();
    struct Caso
    {
        TnfseProvedor sistema;
        TVersaoNFSe versao;
        // For IPM the flag makes no difference and both values must give the same class. For
        // Infisc it does: 1.00 with the flag gives the API class and without it the plain one.
        bool api;
        QString classe; // empty: no provider
    };
    using V = TVersaoNFSe;
    // Unregistered versions sit between registered ones to show that the lookup is exact: IPM 2.03
    // gives nothing although 2.04 exists, and Infisc 2.02 gives nothing although 2.01 and 2.03 do.
    const Caso casos[] = {
        {TnfseProvedor::proIPM, V::ve100, false, u"TVIVoNFSeProviderIPM"_s},
        {TnfseProvedor::proIPM, V::ve100, true, u"TVIVoNFSeProviderIPM"_s},
        {TnfseProvedor::proIPM, V::ve101, false, u"TVIVoNFSeProviderIPM101"_s},
        {TnfseProvedor::proIPM, V::ve101, true, u"TVIVoNFSeProviderIPM101"_s},
        {TnfseProvedor::proIPM, V::ve204, false, u"TVIVoNFSeProviderIPM204"_s},
        {TnfseProvedor::proIPM, V::ve204, true, u"TVIVoNFSeProviderIPM204"_s},
        {TnfseProvedor::proIPM, V::ve102, false, {}},
        {TnfseProvedor::proIPM, V::ve200, false, {}},
        {TnfseProvedor::proIPM, V::ve203, false, {}},
        {TnfseProvedor::proInfisc, V::ve100, true, u"TVIVoNFSeProviderInfiscAPIPropria"_s},
        {TnfseProvedor::proInfisc, V::ve203, true, u"TVIVoNFSeProviderInfiscAPIPropria"_s},
        {TnfseProvedor::proInfisc, V::ve100, false, u"TVIVoNFSeProviderInfisc"_s},
        {TnfseProvedor::proInfisc, V::ve101, false, u"TVIVoNFSeProviderInfisc101"_s},
        {TnfseProvedor::proInfisc, V::ve201, false, u"TVIVoNFSeProviderInfisc201"_s},
        {TnfseProvedor::proInfisc, V::ve203, false, u"TVIVoNFSeProviderInfisc203"_s},
        {TnfseProvedor::proInfisc, V::ve202, false, {}},
        {TnfseProvedor::proInfisc, V::ve204, false, {}},
    };
    for (const Caso &c : casos) {
        // The lookup returns a null pointer when no row matches. Turning that into an empty string
        // lets one comparison cover both the found and the not-found cases.
        const LinhaDoProvedor *l = r.Procurar(c.sistema, c.versao, c.api);
        EXPECT_EQ(l ? l->Classe : QString(), c.classe)
            << int(c.sistema) << " " << VersaoNFSeToStr(c.versao).toStdString() << " api=" << c.api;
    }
}

// Builds a real city for each version and checks the configuration its provider ends up with.
// Versao101 is the switch that tells the two layouts apart, and it goes together with the missing
// query by RPS.
TEST(IPM, TheCityGetsTheRegisteredClassOfItsVersion)
{
    for (const auto &[versao, v101] : {std::pair{u"1.00"_s, false}, std::pair{u"1.01"_s, true}}) {
        CidadeIPM c(versao);
        ASSERT_NE(c.provedor(), nullptr) << versao.toStdString();
        EXPECT_EQ(c.provedor()->Versao101(), v101);
        EXPECT_EQ(c.provedor()->ConfigGeral().Layout, TLayout::loProprio);
        // Unitary sending is also the mode that the sending tests pass to Emitir.
        EXPECT_EQ(c.provedor()->ConfigGeral().ModoEnvio, TmodoEnvio::meUnitario);
        // 1.01 leaves the query by RPS out of its services.
        EXPECT_EQ(c.provedor()->ConfigGeral().ServicosDisponibilizados.ConsultarRps, !v101);
        EXPECT_TRUE(c.provedor()->ConfigGeral().ServicosDisponibilizados.CancelarNfse);
    }
}

// ---------------------------------------------------------------- writer

TEST(IPM, WriterEdgeCases)
{
    struct Caso
    {
        QString nome, versao, params;
        bool homologacao;
        // Runs on a note that preencher has already filled, so a case states only its difference
        // from the common note.
        std::function<void(TNFSe &)> mudar;
        // Only the listed paths are compared; other differences in the document go unnoticed by
        // this test. Texts are the written form: two decimals for money, four for the rate and ten
        // for the quantity, so 2.5 becomes "2,5000" and 2 becomes "2,0000000000".
        std::vector<std::pair<QString, QString>> esperados; // path -> text ("<ausente>": none)
    };
    // An RPS number that is zero or not numeric drops the rps group but still appears in the
    // identifier, as in "nfse_A1.1". Homologation changes the prefix to "nfseh_" and adds
    // nfse_teste; NaoGerarGrupoRps removes identifier and group together. The activity code needs
    // both layout 1.01 and its GerarTag parameter, so 1.00 omits it even with the parameter set.
    // The withheld ISS element is absent for tax situation 0, but for situation 3 it is written as
    // "0,00" even without an amount.
    const Caso casos[] = {
        {u"comum"_s, u"1.00"_s, {}, false, [](TNFSe &) {},
         {{u"identificador"_s, u"nfse_15.1"_s}, {u"rps/nro_recibo_provisorio"_s, u"15"_s},
          {u"rps/data_emissao_recibo_provisorio"_s, u"30/12/2026"_s}, {u"rps/hora_emissao_recibo_provisorio"_s, u"08:30:15"_s},
          {u"nf/valor_total"_s, u"1234,50"_s}, {u"nf/valor_ir"_s, u"10,25"_s}, {u"nf/data_fato_gerador"_s, u"01/12/2026"_s},
          {u"prestador/cpfcnpj"_s, u"11222333000181"_s}, {u"tomador/tipo"_s, u"J"_s}, {u"tomador/cep"_s, u"01001000"_s},
          {u"tomador/fone_fax"_s, QString()}, {u"itens/lista/aliquota_item_lista_servico"_s, u"2,5000"_s},
          {u"itens/lista/codigo_item_lista_servico"_s, u"0107"_s}, {u"itens/lista/unidade_quantidade"_s, u"2,0000000000"_s},
          {u"itens/lista/valor_issrf"_s, u"<ausente>"_s}, {u"itens/lista/codigo_atividade"_s, u"<ausente>"_s},
          {u"nfse_teste"_s, u"<ausente>"_s}, {u"forma_pagamento"_s, u"<ausente>"_s}}},
        {u"rps zero"_s, u"1.00"_s, {}, false, [](TNFSe &n) { n.IdentificacaoRps.Numero = u"0"_s; },
         {{u"identificador"_s, u"nfse_0.1"_s}, {u"rps"_s, u"<ausente>"_s}}},
        {u"rps não numérico"_s, u"1.00"_s, {}, false, [](TNFSe &n) { n.IdentificacaoRps.Numero = u"A1"_s; },
         {{u"identificador"_s, u"nfse_A1.1"_s}, {u"rps"_s, u"<ausente>"_s}}},
        {u"sem grupo rps, homologação"_s, u"1.00"_s, u"NaoGerarGrupoRps"_s, true, [](TNFSe &) {},
         {{u"identificador"_s, u"<ausente>"_s}, {u"rps"_s, u"<ausente>"_s}, {u"nfse_teste"_s, u"1"_s}}},
        {u"homologação"_s, u"1.00"_s, {}, true, [](TNFSe &) {},
         {{u"identificador"_s, u"nfseh_15.1"_s}, {u"nfse_teste"_s, u"1"_s}}},
        {u"cancelada 1.01"_s, u"1.01"_s, {}, false,
         [](TNFSe &n) {
             // A cancelled note is written with situacao "C" and its own number in nf, so the case
             // also has to set Numero, which the common note leaves empty.
             n.SituacaoNfse = TStatusNFSe::snCancelado;
             n.Numero = u"777"_s;
         },
         {{u"nf/numero"_s, u"777"_s}, {u"nf/situacao"_s, u"C"_s}, {u"forma_pagamento"_s, u"<ausente>"_s}}},
        {u"1.01 com pagamento"_s, u"1.01"_s, {}, false,
         [](TNFSe &n) {
             // PIX is written as tipo_pagamento 8. A note that sets no payment condition, such as
             // the common one, has no forma_pagamento at all.
             n.CondicaoPagamento.Condicao = TnfseCondicaoPagamento::cpPIX;
             n.CondicaoPagamento.QtdParcela = 1;
             // The returned reference is the instalment inside the note, so filling it in place is
             // enough. Its value and due date come out as "1234,50" and "30/01/2027".
             auto &p = n.CondicaoPagamento.Parcelas.New();
             p.Parcela = u"1"_s;
             p.Valor = dec(u"1234.5");
             p.DataVencimento = QDateTime(QDate(2027, 1, 30), QTime(0, 0));
         },
         {{u"forma_pagamento/tipo_pagamento"_s, u"8"_s}, {u"forma_pagamento/parcelas/parcela/valor"_s, u"1234,50"_s},
          {u"forma_pagamento/parcelas/parcela/data_vencimento"_s, u"30/01/2027"_s},
          {u"itens/lista/codigo_atividade"_s, u"<ausente>"_s}}},
        {u"1.01 com atividade"_s, u"1.01"_s, u"GerarTag:codigo_atividade"_s, false,
         [](TNFSe &n) { n.Servico.ItemServico.Items(0).CodigoCnae = u"6201-5/01"_s; },
         {{u"itens/lista/codigo_atividade"_s, u"6201501"_s}}},
        {u"1.00 nunca atividade"_s, u"1.00"_s, u"GerarTag:codigo_atividade"_s, false,
         [](TNFSe &n) { n.Servico.ItemServico.Items(0).CodigoCnae = u"6201501"_s; },
         {{u"itens/lista/codigo_atividade"_s, u"<ausente>"_s}}},
        {u"estrangeiro"_s, u"1.00"_s, {}, false,
         [](TNFSe &n) {
             // The surrounding spaces are part of the case: the document must hold "P1234567". The
             // foreign document also outranks Tipo, which still says company here, and turns the
             // written type into "E".
             n.Tomador.IdentificacaoTomador.DocEstrangeiro = u" P1234567 "_s;
             // Only the CPF/CNPJ is cleared. The state registration stays filled, and the expected
             // absence of ie shows that the writer leaves it out for a foreign taker.
             n.Tomador.IdentificacaoTomador.CpfCnpj.clear();
             n.Tomador.Endereco.UF = u"Buenos Aires"_s;
             n.Tomador.Endereco.xPais = u"Argentina"_s;
             // The municipality code of the common note is still set, yet cidade must hold this
             // name: for a foreign taker the name is written in place of a code.
             n.Tomador.Endereco.xMunicipio = u"La Plata"_s;
         },
         {{u"tomador/tipo"_s, u"E"_s}, {u"tomador/identificador"_s, u"P1234567"_s}, {u"tomador/cpfcnpj"_s, u"<ausente>"_s},
          {u"tomador/ie"_s, u"<ausente>"_s}, {u"tomador/pais"_s, u"Argentina"_s}, {u"tomador/cidade"_s, u"La Plata"_s}}},
        {u"pessoa física"_s, u"1.00"_s, {}, false,
         [](TNFSe &n) {
             // The type becomes "F" and the masked number becomes its eleven digits, 12345678909.
             n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF;
             n.Tomador.IdentificacaoTomador.CpfCnpj = u"123.456.789-09"_s;
         },
         {{u"tomador/tipo"_s, u"F"_s}, {u"tomador/cpfcnpj"_s, u"12345678909"_s}}},
        {u"retido sem valor"_s, u"1.00"_s, {}, false, [](TNFSe &n) { n.Servico.ItemServico.Items(0).SituacaoTributaria = 3; },
         {{u"itens/lista/valor_issrf"_s, u"0,00"_s}, {u"itens/lista/situacao_tributaria"_s, u"3"_s}}},
        {u"item sem alíquota"_s, u"1.00"_s, {}, false, [](TNFSe &n) { n.Servico.ItemServico.Items(0).Aliquota = Decimal(); },
         {{u"itens/lista/aliquota_item_lista_servico"_s, u"2,0000"_s}}},
        {u"valores da reforma"_s, u"1.01"_s, {}, false,
         [](TNFSe &n) {
             // The IBSCBS group needs both the CST and the classification code on the next line. A
             // later case sets the CST alone and expects no group.
             n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
             n.IBSCBS.valores.trib.gIBSCBS.cClassTrib = u"000001"_s;
             // The computed amounts live under infNFSe, apart from the declared classification
             // above. Amounts left unset are still written once the group exists: pRedutor and
             // vIBSMun come out as "0,00" and are not omitted.
             n.infNFSe.IBSCBS.valores.vBC = dec(u"1234.5");
             n.infNFSe.IBSCBS.valores.fed.pCBS = dec(u"0.9");
             n.infNFSe.IBSCBS.totCIBS.gCBS.vCBS = dec(u"11.11");
         },
         {{u"nf/IBSCBS/valores/vBC"_s, u"1234,50"_s}, {u"nf/IBSCBS/valores/fed/pCBS"_s, u"0,90"_s},
          {u"nf/IBSCBS/totCIBS/gCBS/vCBS"_s, u"11,11"_s}, {u"nf/IBSCBS/pRedutor"_s, u"0,00"_s},
          {u"nf/IBSCBS/totCIBS/gIBS/gIBSMunTot/vIBSMun"_s, u"0,00"_s}}},
        {u"sem classificação da reforma"_s, u"1.01"_s, {}, false,
         [](TNFSe &n) { n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000; },
         {{u"nf/IBSCBS"_s, u"<ausente>"_s}}},
        {u"discriminação sem descrição"_s, u"1.00"_s, {}, false,
         [](TNFSe &n) {
             // With an empty item description the writer falls back to the service's
             // Discriminacao. Line breaks become semicolons, so the two lines are written as
             // "Linha um;Linha dois".
             n.Servico.ItemServico.Items(0).Descricao.clear();
             n.Servico.Discriminacao = u"Linha um\r\nLinha dois"_s;
         },
         {{u"itens/lista/descritivo"_s, u"Linha um;Linha dois"_s}}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome.toStdString());
        // A new city for each case keeps one case's parameters and environment from reaching the
        // next.
        CidadeIPM c(k.versao, k.params, u"/ws/"_s, k.homologacao);
        ASSERT_NE(c.provedor(), nullptr);
        TNFSe n;
        preencher(n);
        // Has to come after preencher: several changes reach into Items(0), which exists only from
        // then on, and the common values would otherwise overwrite the change.
        k.mudar(n);
        const QString xml = escrever(c, n);
        // An empty result means xmllint accepted the document; otherwise its complaint is shown as
        // the difference.
        EXPECT_EQ(vx::test::XmllintNoout(xml.toUtf8()), QString());
        for (const auto &[caminho, esperado] : k.esperados)
            EXPECT_EQ(texto(xml, caminho), esperado) << caminho.toStdString() << "\n" << xml.toStdString();
        // Spaces in the case name turn into hyphens, so "rps zero" is kept as rps-rps-zero.xml.
        // Two cases with the same name would share one artifact name.
        vx::test::writeArtifact(u"nfse/ipm"_s, u"rps-"_s + k.nome.simplified().replace(u' ', u'-') + u".xml"_s, xml.toUtf8());
    }
}

// Shows that the writer's warnings do not hold the document back: an excess of items and empty
// elements raise alerts, while the XML is still written in full.
TEST(IPM, WriterAlertsElevenItemsAndEmptyPhones)
{
    CidadeIPM c(u"1.00"_s);
    TNFSe n;
    preencher(n);
    // Ten copies on top of the item from preencher make eleven, one more than the alert's limit of
    // ten.
    for (int i = 0; i < 10; ++i)
        n.Servico.ItemServico.New() = n.Servico.ItemServico.Items(0);
    QString alertas;
    const QString xml = escrever(c, n, &alertas);
    vx::dfe::TVIVoXmlDocument d;
    d.LoadFromXml(xml);
    // The document is parsed again to count the lista elements, since texto gives a single text
    // for a path. Eleven shows that the item over the limit is written and not cut.
    EXPECT_EQ(d.Root()->Childrens().FindAnyNs(u"itens"_s)->Childrens().FindAllAnyNs(u"lista"_s).size(), 11u);
    // Exactly one alert is expected for the whole note, however many items it has.
    EXPECT_EQ(alertas.count(u"Máximo 10"_s), 1) << alertas.toStdString();
    // The four phone elements of residence and fax: always empty, each with its alert.
    EXPECT_GE(alertas.count(u"Nenhum valor informado"_s), 4) << alertas.toStdString();
    // An empty element may be written in either of its two equivalent XML forms, and both are
    // accepted.
    EXPECT_TRUE(xml.contains(u"<ddd_fax/>"_s) || xml.contains(u"<ddd_fax></ddd_fax>"_s));
}

// ---------------------------------------------------------------- round trip

TEST(IPM, WrittenDocumentReadsBackFieldByField)
{
    struct Caso
    {
        QString nome, versao;
        std::function<void(TNFSe &)> mudar;
    };
    // The sentence with its final space has 38 characters, so 16 repeats give 608 and the cut
    // leaves 600, ending inside a word. Trimming guards against a space at either end, which would
    // make the exact comparison depend on how white space is treated.
    const QString longo = QString(u"Texto livre de seiscentos caracteres. "_s).repeated(16).left(600).trimmed();
    const Caso casos[] = {
        {u"comum"_s, u"1.00"_s, [](TNFSe &) {}},
        {u"cancelada"_s, u"1.01"_s,
         [](TNFSe &n) {
             // A cancelled note is the one situation here in which the number makes the trip. For
             // the other cases the comparison further down expects an empty Numero after reading.
             n.SituacaoNfse = TStatusNFSe::snCancelado;
             n.Numero = u"777"_s;
         }},
        {u"tomador estrangeiro"_s, u"1.00"_s,
         [](TNFSe &n) {
             // Without surrounding spaces, unlike in the writer test, because the text read back
             // is compared with this exact value and the writer trims it.
             n.Tomador.IdentificacaoTomador.DocEstrangeiro = u"P1234567"_s;
             n.Tomador.IdentificacaoTomador.CpfCnpj.clear();
             n.Tomador.IdentificacaoTomador.InscricaoEstadual.clear();
             n.Tomador.Endereco.UF = u"BA"_s;
             n.Tomador.Endereco.xPais = u"Argentina"_s;
             n.Tomador.Endereco.xMunicipio = u"La Plata"_s;
         }},
        {u"iss retido"_s, u"1.01"_s,
         [](TNFSe &n) {
             // The withheld amount fits the item: 2.5 percent of 1234.50 is 30.8625, or 30.86 with
             // two decimals. It also triggers the check at the end that the note as a whole reads
             // as having ISS withheld.
             n.Servico.ItemServico.Items(0).SituacaoTributaria = 3;
             n.Servico.ItemServico.Items(0).ValorISSRetido = dec(u"30.86");
         }},
        {u"onze itens"_s, u"1.00"_s,
         [](TNFSe &n) {
             // Starts at 1 because the first item exists already; ten more make eleven, described
             // as "Item 2" to "Item 11".
             for (int i = 1; i < 11; ++i) {
                 auto &t = n.Servico.ItemServico.New();
                 // The copy has to come before the changes below, which would otherwise be
                 // overwritten by the first item's values.
                 t = n.Servico.ItemServico.Items(0);
                 // The line break is written as a semicolon and must be turned back into CR LF by
                 // the reader, so this text tests both directions.
                 t.Descricao = u"Item %1\r\nsegunda linha"_s.arg(i + 1);
                 t.Quantidade = dec(u"1.5");
                 // Needs more than two decimals, so writing the unit value with the precision of
                 // the money fields would lose digits and break the comparison.
                 t.ValorUnitario = dec(u"0.3333");
             }
         }},
        {u"texto longo"_s, u"1.00"_s, [longo](TNFSe &n) { n.OutrasInformacoes = longo; }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome.toStdString());
        CidadeIPM c(k.versao);
        // Accents kept, so that every text must come back as it was.
        c.nfse.Configuracoes().Geral().RetirarAcentos = false;
        TNFSe n;
        preencher(n);
        k.mudar(n);
        const QString xml = escrever(c, n);
        vx::test::writeArtifact(u"nfse/ipm"_s, u"ida-e-volta-"_s + k.nome.simplified().replace(u' ', u'-') + u".xml"_s,
                                xml.toUtf8());
        // A fresh note, so that each value compared below can come only from the document and not
        // from the note that was written.
        TNFSe lida;
        TtpXML tipo{};
        QString tratado;
        ASSERT_TRUE(c.nfse.Provider()->LerXML(xml, lida, tipo, tratado));
        EXPECT_EQ(tipo, TtpXML::txmlNFSe); // the root "nfse" names it so
        EXPECT_EQ(lida.IdentificacaoRps.Numero, n.IdentificacaoRps.Numero);
        EXPECT_EQ(lida.IdentificacaoRps.Serie, n.IdentificacaoRps.Serie);
        EXPECT_EQ(lida.DataEmissaoRps, n.DataEmissaoRps);
        EXPECT_EQ(lida.Competencia, n.Competencia);
        EXPECT_EQ(lida.SituacaoNfse, n.SituacaoNfse);
        // The writer puts nf/numero to use for cancelled notes, so a normal note is expected back
        // without a number.
        EXPECT_EQ(lida.Numero, n.SituacaoNfse == TStatusNFSe::snCancelado ? n.Numero : QString());
        EXPECT_EQ(lida.OutrasInformacoes, n.OutrasInformacoes);
        EXPECT_EQ(lida.Servico.Valores.ValorServicos, n.Servico.Valores.ValorServicos);
        EXPECT_EQ(lida.Servico.Valores.ValorIr, n.Servico.Valores.ValorIr);
        // Compared with the bare digits and not with the original field, because the mask is lost
        // in writing.
        EXPECT_EQ(lida.Prestador.IdentificacaoPrestador.CpfCnpj, u"11222333000181"_s);
        EXPECT_EQ(lida.Prestador.Endereco.CodigoMunicipio, n.Prestador.Endereco.CodigoMunicipio);
        // In the comparisons that follow, a is the taker as written and b the taker as read.
        const TDadosTomador &a = n.Tomador, &b = lida.Tomador;
        EXPECT_EQ(b.RazaoSocial, a.RazaoSocial);
        EXPECT_EQ(b.NomeFantasia, a.NomeFantasia);
        EXPECT_EQ(b.Endereco.Endereco, a.Endereco.Endereco);
        EXPECT_EQ(b.Endereco.Numero, a.Endereco.Numero);
        EXPECT_EQ(b.Endereco.Complemento, a.Endereco.Complemento);
        EXPECT_EQ(b.Endereco.PontoReferencia, a.Endereco.PontoReferencia);
        EXPECT_EQ(b.Endereco.Bairro, a.Endereco.Bairro);
        EXPECT_EQ(b.Contato.Email, a.Contato.Email);
        EXPECT_EQ(b.Contato.DDD, a.Contato.DDD);
        EXPECT_EQ(b.Contato.Telefone, a.Contato.Telefone);
        EXPECT_EQ(b.Endereco.EnderecoInformado, a.Endereco.EnderecoInformado);
        // The two kinds of taker travel in different elements. A foreign taker has no cpfcnpj or
        // ie in the document, so comparing those would fail; the document number and the names of
        // state, country and city are compared in their place.
        if (a.IdentificacaoTomador.DocEstrangeiro.isEmpty()) {
            EXPECT_EQ(b.IdentificacaoTomador.CpfCnpj, a.IdentificacaoTomador.CpfCnpj);
            EXPECT_EQ(b.IdentificacaoTomador.InscricaoEstadual, a.IdentificacaoTomador.InscricaoEstadual);
            // The document carries just the letter "J". The reader works out the rest from the two
            // cities, which differ here: 3550308 for the taker and 4205407 for the provider.
            EXPECT_EQ(b.IdentificacaoTomador.Tipo, TTipoPessoa::tpPJforaMunicipio);
            EXPECT_EQ(b.Endereco.CodigoMunicipio, a.Endereco.CodigoMunicipio);
            EXPECT_EQ(b.Endereco.CEP, u"01001000"_s);
        } else {
            EXPECT_EQ(b.IdentificacaoTomador.DocEstrangeiro, a.IdentificacaoTomador.DocEstrangeiro);
            EXPECT_EQ(b.Endereco.UF, a.Endereco.UF);
            EXPECT_EQ(b.Endereco.xPais, a.Endereco.xPais);
            EXPECT_EQ(b.Endereco.xMunicipio, a.Endereco.xMunicipio);
        }
        // Stops this test when the counts differ, since the loop indexes both lists with the same
        // position.
        ASSERT_EQ(lida.Servico.ItemServico.Count(), n.Servico.ItemServico.Count());
        for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
            const auto &x = n.Servico.ItemServico.Items(i), &y = lida.Servico.ItemServico.Items(i);
            EXPECT_EQ(y.TribMunPrestador, x.TribMunPrestador) << i;
            EXPECT_EQ(y.CodMunPrestacao, x.CodMunPrestacao) << i;
            EXPECT_EQ(y.TipoUnidade, x.TipoUnidade) << i;
            EXPECT_EQ(y.Quantidade, x.Quantidade) << i;
            EXPECT_EQ(y.ValorUnitario, x.ValorUnitario) << i;
            EXPECT_EQ(y.ItemListaServico, u"0107"_s) << i;
            EXPECT_EQ(y.Descricao, x.Descricao) << i;
            EXPECT_EQ(y.Aliquota, x.Aliquota) << i;
            EXPECT_EQ(y.SituacaoTributaria, x.SituacaoTributaria) << i;
            EXPECT_EQ(y.ValorTributavel, x.ValorTributavel) << i;
            EXPECT_EQ(y.ValorISSRetido, x.ValorISSRetido) << i;
        }
        // Withholding is recorded on the item, yet it has to show on the note's totals too. Cases
        // without a withheld amount skip this check.
        if (n.Servico.ItemServico.Items(0).ValorISSRetido > Decimal())
            EXPECT_EQ(lida.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
    }
}

// Feeds the reader documents as a city may return them, in variations that the writer does not
// produce: other element names, a retorno wrapper, numbers without leading zeros, and trailing
// HTML.
TEST(IPM, ReaderOfReturnedNotes)
{
    CidadeIPM c(u"1.00"_s);
    struct Caso
    {
        QString nome, xml;
        std::function<void(const TNFSe &)> conferir;
    };
    // The root may be retorno or nfse itself, and items may be called item as well as lista. The
    // last case is not well-formed as it stands: the reader has to drop the text from codigo_html
    // onward and still find note 9.
    const Caso casos[] = {
        {u"retorno com nfse, numero_nfse e hora com fuso"_s, kNfseRetornada,
         [](const TNFSe &n) {
             EXPECT_EQ(n.Numero, u"987"_s);
             EXPECT_EQ(n.SeriePrestacao, u"1"_s);
             // The date and the time come from two elements and are joined; the offset of -03:00
             // is discarded and does not shift the hour.
             EXPECT_EQ(n.DataEmissao, QDateTime(QDate(2026, 12, 30), QTime(8, 31, 2)));
             EXPECT_EQ(n.CodigoVerificacao, u"ABC123"_s);
             EXPECT_EQ(n.Link, u"https://ipm.example/nfse?a=1&b=2"_s);
             EXPECT_EQ(n.IdentificacaoRps.Numero, u"15"_s);
         }},
        {u"cancelada por situacao C"_s,
         u"<nfse><nf><numero>5</numero><situacao>C</situacao><situacao_codigo_nfse>1</situacao_codigo_nfse></nf></nfse>"_s,
         [](const TNFSe &n) { EXPECT_EQ(n.SituacaoNfse, TStatusNFSe::snCancelado); }},
        {u"itens em item, tomador J na cidade, INSS somado"_s,
         u"<nfse><prestador><cpfcnpj>1</cpfcnpj><cidade>8105</cidade></prestador><tomador><tipo>J</tipo>"
         u"<cpfcnpj>123</cpfcnpj><cidade>8105</cidade></tomador><itens><item><tributa_municipio_prestador>0"
         u"</tributa_municipio_prestador><codigo_local_prestacao_servico>7107</codigo_local_prestacao_servico>"
         u"<valor_inss>1,50</valor_inss><codigo_item_lista_servico>107</codigo_item_lista_servico></item><item>"
         u"<valor_inss>2,25</valor_inss></item></itens></nfse>"_s,
         [](const TNFSe &n) {
             EXPECT_EQ(n.Servico.ItemServico.Count(), 2);
             // Both cities are 8105 in this document, so the letter "J" is read as a company of
             // the provider's own city.
             EXPECT_EQ(n.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPJdoMunicipio);
             // Lost leading zeros are restored to the length of the type: 14 digits here, so "123"
             // becomes 00000000000123, and 11 for a person, so "191" becomes 00000000191 in the
             // next case.
             EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, u"00000000000123"_s);
             EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, u"00000000000001"_s);
             // The document has no INSS total in nf, so the note's value is the sum over the
             // items: 1.50 + 2.25 = 3.75.
             EXPECT_EQ(n.Servico.Valores.ValorInss, dec(u"3.75"));
             // The code arrives as "107" and is filled up to four digits.
             EXPECT_EQ(n.Servico.ItemServico.Items(0).ItemListaServico, u"0107"_s);
             // Taxed outside the provider's city: the taker's city.
             EXPECT_EQ(QString::number(n.Servico.MunicipioIncidencia), n.Tomador.Endereco.CodigoMunicipio);
         }},
        {u"tomador F"_s, u"<retorno><nfse><tomador><tipo>F</tipo><cpfcnpj>191</cpfcnpj></tomador></nfse></retorno>"_s,
         [](const TNFSe &n) {
             EXPECT_EQ(n.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPF);
             EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, u"00000000191"_s);
         }},
        {u"página html depois da mensagem"_s,
         u"<retorno><nfse><nf><numero>9</numero></nf></nfse><codigo_html><html><body>x</body></html>"_s,
         [](const TNFSe &n) { EXPECT_EQ(n.Numero, u"9"_s); }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome.toStdString());
        TNFSe n;
        TtpXML tipo{};
        QString tratado;
        ASSERT_TRUE(c.nfse.Provider()->LerXML(k.xml, n, tipo, tratado));
        k.conferir(n);
    }
    TNFSe n;
    TtpXML tipo{};
    QString tratado;
    // The type follows from the root name alone, as the content means nothing. The return value is
    // left unchecked because only the type matters here.
    c.nfse.Provider()->LerXML(u"<rps><x>1</x></rps>"_s, n, tipo, tratado);
    EXPECT_EQ(tipo, TtpXML::txmlRPS);
}

namespace {

// The note the city returns, every group of the layout filled; `situacao`
// and its code fill the cancellation part.
QString notaDevolvidaIPM(const QString &situacao, const QString &codigo)
{
    // The two markers %1 and %2 are filled in a single arg call, which replaces both in one pass.
    // The items are uneven by design of the data: only the second has withheld ISS, 1,20, and it
    // lacks a unit code, so a value taken from the wrong item is noticed.
    return uR"(<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem><nfse>)"
           uR"(<rps><nro_recibo_provisorio>15</nro_recibo_provisorio><serie_recibo_provisorio>2</serie_recibo_provisorio>)"
           uR"(<data_emissao_recibo_provisorio>29/12/2026</data_emissao_recibo_provisorio>)"
           uR"(<hora_emissao_recibo_provisorio>09:10:11</hora_emissao_recibo_provisorio></rps>)"
           uR"(<tomador><tipo>F</tipo><cpfcnpj>123.456.789-09</cpfcnpj><ie>ISENTO</ie>)"
           uR"(<nome_razao_social>Cliente Final</nome_razao_social><sobrenome_nome_fantasia>Cli</sobrenome_nome_fantasia>)"
           uR"(<logradouro>Rua B</logradouro><numero_residencia>20</numero_residencia><complemento>Sala 2</complemento>)"
           uR"(<ponto_referencia>Praça</ponto_referencia><bairro>Jardim</bairro><cidade>8105</cidade><cep>89010000</cep>)"
           uR"(<ddd_fone_comercial>47</ddd_fone_comercial><fone_comercial>33334444</fone_comercial>)"
           uR"(<email>cliente@example.com</email></tomador>)"
           uR"(<prestador><cpfcnpj>11.222.333/0001-81</cpfcnpj><cidade>8105</cidade></prestador>)"
           uR"(<itens><lista><tributa_municipio_prestador>S</tributa_municipio_prestador>)"
           uR"(<codigo_local_prestacao_servico>8105</codigo_local_prestacao_servico><unidade_codigo>1</unidade_codigo>)"
           uR"(<unidade_quantidade>2</unidade_quantidade><unidade_valor_unitario>30,00</unidade_valor_unitario>)"
           uR"(<codigo_item_lista_servico>107</codigo_item_lista_servico><codigo_atividade>6201501</codigo_atividade>)"
           uR"(<descritivo>Instalação;em loja</descritivo><aliquota_item_lista_servico>2,00</aliquota_item_lista_servico>)"
           uR"(<situacao_tributaria>0</situacao_tributaria><valor_tributavel>60,00</valor_tributavel>)"
           uR"(<valor_deducao>0,00</valor_deducao><valor_issrf>0,00</valor_issrf><cno>CNO1</cno></lista>)"
           uR"(<lista><tributa_municipio_prestador>S</tributa_municipio_prestador>)"
           uR"(<codigo_local_prestacao_servico>8105</codigo_local_prestacao_servico>)"
           uR"(<unidade_quantidade>1,5</unidade_quantidade><unidade_valor_unitario>40,00</unidade_valor_unitario>)"
           uR"(<codigo_item_lista_servico>107</codigo_item_lista_servico><descritivo>Suporte</descritivo>)"
           uR"(<aliquota_item_lista_servico>2,00</aliquota_item_lista_servico><valor_tributavel>60,00</valor_tributavel>)"
           uR"(<valor_issrf>1,20</valor_issrf></lista></itens>)"
           uR"(<nf><numero_nfse>987</numero_nfse><serie_nfse>1</serie_nfse><data_nfse>30/12/2026</data_nfse>)"
           uR"(<hora_nfse>08:31:02-03:00</hora_nfse><data_fato>01/12/2026</data_fato>)"
           uR"(<cod_verificador_autenticidade>ABC123</cod_verificador_autenticidade>)"
           uR"(<link_nfse>https://ipm.example/nfse?a=1&amp;b=2</link_nfse><situacao>%1</situacao>)"
           uR"(<situacao_codigo_nfse>%2</situacao_codigo_nfse><observacao>Entrega;no balcão</observacao>)"
           uR"(<valor_total>120,00</valor_total><valor_ir>1,80</valor_ir><valor_inss>1,00</valor_inss>)"
           uR"(<valor_contribuicao_social>1,20</valor_contribuicao_social><valor_pis>0,78</valor_pis>)"
           uR"(<valor_cofins>3,60</valor_cofins><valor_desconto>10,00</valor_desconto></nf>)"
           uR"(<forma_pagamento><tipo_pagamento>2</tipo_pagamento><parcelas><parcela><numero>1</numero>)"
           uR"(<valor>110,00</valor><data_vencimento>15/01/2027</data_vencimento></parcela></parcelas></forma_pagamento>)"
           uR"(</nfse></retorno>)"_s
        .arg(situacao, codigo);
}

} // namespace

// The returned note read back field by field, as the city issued it and as it
// cancelled it, at both versions: a loaded note prints what the city issued.
TEST(IPM, EveryFieldOfAReturnedNoteReadsBackCancelledAndNormal)
{
    // Either sign is enough for a cancellation: situacao "C" with code 1, or situacao "E" with
    // code 2. Only "E" with code 1 is expected to read as normal.
    const struct
    {
        const char16_t *versao, *situacao, *codigo;
        TStatusNFSe esperada;
    } casos[] = {
        {u"1.00", u"E", u"1", TStatusNFSe::snNormal},   {u"1.00", u"C", u"1", TStatusNFSe::snCancelado},
        {u"1.00", u"E", u"2", TStatusNFSe::snCancelado}, {u"1.01", u"E", u"1", TStatusNFSe::snNormal},
        {u"1.01", u"C", u"1", TStatusNFSe::snCancelado},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(QStringView(k.versao).toString().toStdString() + " " + QStringView(k.situacao).toString().toStdString() +
                     "/" + QStringView(k.codigo).toString().toStdString());
        CidadeIPM c(QStringView(k.versao).toString());
        TNFSe n;
        TtpXML tipo{};
        QString tratado;
        ASSERT_TRUE(c.nfse.Provider()->LerXML(notaDevolvidaIPM(QStringView(k.situacao).toString(), QStringView(k.codigo).toString()), n, tipo, tratado));
        EXPECT_EQ(tipo, TtpXML::txmlNFSe);
        EXPECT_EQ(n.SituacaoNfse, k.esperada);
        // The document gives the city as the four-digit code 8105, while the note holds the longer
        // IBGE code. The expected value comes from the conversion function, and "-1" is ruled out
        // first so that a failed conversion cannot match itself.
        const QString cidade = CodMun4ToCodIBGE(u"8105");
        ASSERT_NE(cidade, u"-1"_s);
        const TDadosTomador &t = n.Tomador;
        const auto &a = n.Servico.ItemServico.Items(0);
        ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
        const auto &b = n.Servico.ItemServico.Items(1);
        // Related fields are joined with a slash so that one row checks several of them. The names
        // repeat in the same order in the table of expected values; a row added to one needs its
        // partner in the other.
        const std::pair<const char *, QString> campos[] = {
            {"Numero", n.Numero},
            {"SeriePrestacao", n.SeriePrestacao},
            {"DataEmissao", n.DataEmissao.toString(Qt::ISODate)},
            {"DataEmissaoRps", n.DataEmissaoRps.toString(Qt::ISODate)},
            {"Competencia", n.Competencia.date().toString(Qt::ISODate)},
            {"CodigoVerificacao", n.CodigoVerificacao},
            {"Link", n.Link},
            {"OutrasInformacoes", n.OutrasInformacoes},
            {"Rps", n.IdentificacaoRps.Numero + u'/' + n.IdentificacaoRps.Serie},
            {"Prestador.CpfCnpj", n.Prestador.IdentificacaoPrestador.CpfCnpj},
            {"Prestador.CodigoMunicipio", n.Prestador.Endereco.CodigoMunicipio},
            {"Tomador.Nome", t.RazaoSocial + u'/' + t.NomeFantasia},
            {"Tomador.CpfCnpj", t.IdentificacaoTomador.CpfCnpj},
            {"Tomador.InscricaoEstadual", t.IdentificacaoTomador.InscricaoEstadual},
            {"Tomador.Endereco", t.Endereco.Endereco + u'/' + t.Endereco.Numero + u'/' + t.Endereco.Complemento + u'/' +
                                     t.Endereco.PontoReferencia + u'/' + t.Endereco.Bairro + u'/' + t.Endereco.CEP},
            {"Tomador.CodigoMunicipio", t.Endereco.CodigoMunicipio},
            {"Tomador.Contato", t.Contato.DDD + u'/' + t.Contato.Telefone + u'/' + t.Contato.Email},
            {"Servico.CodigoMunicipio", n.Servico.CodigoMunicipio},
            {"Item1", a.ItemListaServico + u'/' + a.CodigoCnae + u'/' + a.Descricao + u'/' + a.CodCNO},
            {"Item2", b.ItemListaServico + u'/' + b.Descricao},
        };
        // Several rows hold a changed value. Semicolons in the texts become CR LF, the item code
        // 107 becomes 0107 and the activity code 6201501 is filled to nine digits, 006201501. The
        // RPS series is 2 and the note's series 1, so mixing them up fails, and the competence
        // comes from data_fato, not from the issue date.
        const std::pair<const char *, QString> esperados[] = {
            {"Numero", u"987"_s},
            {"SeriePrestacao", u"1"_s},
            {"DataEmissao", u"2026-12-30T08:31:02"_s},
            {"DataEmissaoRps", u"2026-12-29T09:10:11"_s},
            {"Competencia", u"2026-12-01"_s},
            {"CodigoVerificacao", u"ABC123"_s},
            {"Link", u"https://ipm.example/nfse?a=1&b=2"_s},
            {"OutrasInformacoes", u"Entrega\r\nno balcão"_s},
            {"Rps", u"15/2"_s},
            {"Prestador.CpfCnpj", u"11222333000181"_s},
            {"Prestador.CodigoMunicipio", cidade},
            {"Tomador.Nome", u"Cliente Final/Cli"_s},
            {"Tomador.CpfCnpj", u"12345678909"_s},
            {"Tomador.InscricaoEstadual", u"ISENTO"_s},
            {"Tomador.Endereco", u"Rua B/20/Sala 2/Praça/Jardim/89010000"_s},
            {"Tomador.CodigoMunicipio", cidade},
            {"Tomador.Contato", u"47/33334444/cliente@example.com"_s},
            {"Servico.CodigoMunicipio", cidade},
            {"Item1", u"0107/006201501/Instalação\r\nem loja/CNO1"_s},
            {"Item2", u"0107/Suporte"_s},
        };
        vx::test::ConferirCampos(campos, esperados);
        EXPECT_EQ(t.IdentificacaoTomador.Tipo, TTipoPessoa::tpPF);
        // The first item withholds 0,00 and the second 1,20; one item with an amount is enough to
        // mark the whole note.
        EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
        const TValores &v = n.Servico.Valores;
        // Totals the document lacks are worked out from it. The base is 60 + 60 = 120 and the ISS
        // 2 percent of that, 2.40. The federal withholdings add up to 1.80 + 1.00 + 1.20 + 0.78 +
        // 3.60 = 8.38. The note's total is 120 - 10 = 110, and the net value is 110 - 1.20 - 8.38
        // = 100.42.
        const std::pair<Decimal, const char16_t *> valores[] = {
            {v.ValorServicos, u"120"},       {v.ValorIr, u"1.8"},           {v.ValorInss, u"1"},
            {v.ValorCsll, u"1.2"},           {v.ValorPis, u"0.78"},         {v.ValorCofins, u"3.6"},
            {v.DescontoIncondicionado, u"10"}, {v.BaseCalculo, u"120"},     {v.ValorIss, u"2.4"},
            {v.Aliquota, u"2"},              {v.ValorIssRetido, u"1.2"},    {v.RetencoesFederais, u"8.38"},
            {v.ValorLiquidoNfse, u"100.42"}, {v.ValorTotalNotaFiscal, u"110"},
            {a.Quantidade, u"2"},            {a.ValorUnitario, u"30"},      {a.ValorTotal, u"60"},
            {b.Quantidade, u"1.5"},          {b.ValorTotal, u"60"},         {b.ValorISSRetido, u"1.2"},
        };
        vx::test::ConferirValores(valores);
        // Asserted before the instalment is indexed. Its 110,00 equals the note's total after the
        // discount of 10.
        ASSERT_EQ(n.CondicaoPagamento.Parcelas.Count(), 1);
        EXPECT_EQ(n.CondicaoPagamento.QtdParcela, 1);
        EXPECT_EQ(n.CondicaoPagamento.Parcelas.Items(0).Valor, dec(u"110"));
        EXPECT_EQ(n.CondicaoPagamento.Parcelas.Items(0).DataVencimento.date(), QDate(2027, 1, 15));
    }
}

// A document the reader cannot read is an error the caller is told in
// Portuguese, at every version: never a note read as if it were one.
TEST(IPM, AMalformedDocumentIsAnErrorTheCallerSees)
{
    for (const QString &versao : {u"1.00"_s, u"1.01"_s}) {
        CidadeIPM c(versao);
        // Covers an empty text, blanks only, elements left open, plain text and a closing tag of
        // another name.
        for (const char *documento : {"", "   ", "<retorno><nfse>", "não é XML", "<a></b>"}) {
            SCOPED_TRACE(versao.toStdString() + ": " + documento);
            TNFSe n;
            TtpXML tipo{};
            QString tratado;
            bool lido = false;
            QString mensagem;
            // The reader may refuse by returning false or by throwing, and both are accepted. What
            // may not happen is a successful read that yields a note number.
            try {
                lido = c.nfse.Provider()->LerXML(QString::fromUtf8(documento), n, tipo, tratado);
            } catch (const std::exception &e) {
                mensagem = QString::fromUtf8(e.what());
            }
            EXPECT_FALSE(lido && !n.Numero.isEmpty()) << "a malformed document read as a note";
            // The wording is checked only when an exception was thrown, as a plain false brings no
            // message here.
            if (!mensagem.isEmpty())
                EXPECT_TRUE(mensagem.contains(u"Arquivo"_s) || mensagem.contains(u"inválido"_s)) << mensagem.toStdString();
        }
    }
}

// ---------------------------------------------------------------- wire

TEST(IPM, QueryStringAndHeadersAgainstTheStandIn)
{
    struct Caso
    {
        QString versao, params, caminho;
        // Sending and querying have separate expectations because their default parameters differ.
        QString envio, consulta; // the query string each request must carry
    };
    // By default a send adds eletron=1 and a query formato_saida=2. ParametroExtra replaces both
    // with its own value, and "nenhum" suppresses them, even when listed after another value. An
    // address with its own query string keeps just that, so "/ws/?pg=rest" is called with pg=rest
    // alone.
    const Caso casos[] = {
        {u"1.00"_s, {}, u"/ws/"_s, u"eletron=1"_s, u"formato_saida=2"_s},
        {u"1.01"_s, {}, u"/ws/"_s, u"eletron=1"_s, u"formato_saida=2"_s},
        {u"1.00"_s, u"ParametroExtra:eletron=1"_s, u"/ws/"_s, u"eletron=1"_s, u"eletron=1"_s},
        {u"1.01"_s, u"ParametroExtra:nenhum"_s, u"/ws/"_s, {}, {}},
        {u"1.00"_s, u"ParametroExtra:eletron=1,nenhum"_s, u"/ws/"_s, {}, {}},
        {u"1.01"_s, {}, u"/ws/?pg=rest"_s, u"pg=rest"_s, u"pg=rest"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE((k.versao + u" "_s + k.params + u" "_s + k.caminho).toStdString());
        CidadeIPM c(k.versao, k.params, k.caminho);
        c.resposta = vx::test::StandInResponse::text(200, kNfseRetornada.toUtf8());
        TNFSe &n = c.nfse.NotasFiscais().New().NFSe();
        preencher(n);
        c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
        const auto &e = c.nfse.WebService().Emite;
        // Asserted before the last request is read, since without one there is nothing to inspect.
        // The first error, if there is one, goes into the message.
        ASSERT_EQ(c.quantos(), 1) << (e.Erros.isEmpty() ? "" : e.Erros.first().Descricao.toStdString());
        // Kept as a copy, because the batch query below becomes the new last request while the
        // parts and headers of the send are still to be checked.
        const vx::test::StandInRequest envio = c.ultimo();
        EXPECT_EQ(QString::fromLatin1(envio.query), k.envio);
        EXPECT_TRUE(e.Sucesso) << (e.Erros.isEmpty() ? "" : e.Erros.first().Descricao.toStdString());
        EXPECT_EQ(e.NumeroNota, u"987"_s);
        EXPECT_EQ(e.CodigoVerificacao, u"ABC123"_s);

        // The batch query takes the verification code in place of a protocol and sends it as
        // codigo_autenticidade.
        c.nfse.ConsultarLoteRps(u"ABC123"_s);
        ASSERT_EQ(c.quantos(), 2);
        EXPECT_EQ(QString::fromLatin1(c.ultimo().query), k.consulta);
        EXPECT_TRUE(c.ultimo().body.contains("<codigo_autenticidade>ABC123</codigo_autenticidade>"));

        // The versions carry the credentials differently. 1.00 sends them as the form parts login
        // and senha ahead of the file part f1 and has no Authorization header; 1.01 sends a Basic
        // header and the document as the single part.
        const bool v101 = k.versao == u"1.01"_s;
        const QJsonArray partes = partesPeloPython(envio);
        if (v101) {
            ASSERT_EQ(partes.size(), 1);
            const QByteArray basic = "Basic " + (kUsuario + u':' + kSenha).toLatin1().toBase64();
            EXPECT_EQ(envio.header("Authorization"), basic);
            // At 1.01 the root has an Id attribute holding the RPS number, 15; at 1.00 the root
            // has no attribute.
            EXPECT_TRUE(partes[0].toObject()[u"body"_s].toString().startsWith(u"<nfse Id=\"15\">"_s));
        } else {
            ASSERT_EQ(partes.size(), 3);
            EXPECT_EQ(partes[0].toObject()[u"name"_s].toString(), u"login"_s);
            EXPECT_EQ(partes[0].toObject()[u"body"_s].toString(), kUsuario);
            EXPECT_EQ(partes[1].toObject()[u"name"_s].toString(), u"senha"_s);
            EXPECT_EQ(partes[1].toObject()[u"body"_s].toString(), kSenha);
            EXPECT_EQ(partes[2].toObject()[u"name"_s].toString(), u"f1"_s);
            EXPECT_TRUE(partes[2].toObject()[u"body"_s].toString().startsWith(u"<nfse><identificador>"_s));
            EXPECT_TRUE(envio.header("Authorization").isEmpty());
        }
        // The request that went is the bare RPS, and nothing saved holds the password.
        EXPECT_TRUE(e.ArquivoEnvio.startsWith(u"<nfse"_s));
        const QByteArray tudo = c.salvosJuntos();
        // Without this check the two that follow would pass on an empty set of saved files and
        // prove nothing.
        EXPECT_FALSE(tudo.isEmpty());
        EXPECT_FALSE(tudo.contains(kSenha.toUtf8()));
        // The Basic value is plain base64 of user and password, so finding it in a file would give
        // the password away just as the clear text does.
        EXPECT_FALSE(tudo.contains((kUsuario + u':' + kSenha).toLatin1().toBase64()));
        EXPECT_FALSE(e.EnvelopeEnvio.contains(kSenha));
        vx::test::writeArtifact(u"nfse/ipm"_s, u"envio-"_s + k.versao + u".multipart"_s, envio.body);
    }
}

// Each case leaves out something the operation requires and expects an error code in the response
// with no request made. An exception counts as a failure, because these refusals have to reach the
// caller through the list of errors.
TEST(IPM, ChecksStopBeforeAnythingIsSent)
{
    struct Caso
    {
        QString nome, versao, params;
        bool credenciais;
        std::function<void(TVIVoNFSeX &)> rodar;
        // Picks the response object of the operation that ran, since each operation reports into
        // its own one inside WebService.
        std::function<const TNFSeWebserviceResponse &(TVIVoNFSeX &)> resposta;
        QString codigo;
    };
    auto emitir = [](TVIVoNFSeX &x) {
        preencher(x.NotasFiscais().New().NFSe());
        x.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    };
    // The reference return type has to be spelled out. Left to deduction, the lambda would return
    // a copy, and the std::function would hand out a reference to a temporary.
    auto emite = [](TVIVoNFSeX &x) -> const TNFSeWebserviceResponse & { return x.WebService().Emite; };
    auto cancela = [](TVIVoNFSeX &x) -> const TNFSeWebserviceResponse & { return x.WebService().CancelaNFSe; };
    auto consulta = [](TVIVoNFSeX &x) -> const TNFSeWebserviceResponse & { return x.WebService().ConsultaNFSe; };
    auto porRps = [](TVIVoNFSeX &x) -> const TNFSeWebserviceResponse & { return x.WebService().ConsultaNFSeporRps; };
    auto lote = [](TVIVoNFSeX &x) -> const TNFSeWebserviceResponse & { return x.WebService().ConsultaLoteRps; };
    // Returns a second lambda that holds the arguments by value. They have to outlive this call,
    // because the case runs long after the table was built.
    auto cancelar = [](QString numero, QString serie, QString motivo) {
        return [=](TVIVoNFSeX &x) {
            TInfCancelamento p;
            p.NumeroNFSe = numero;
            p.SerieNFSe = serie;
            p.MotCancelamento = motivo;
            x.CancelarNFSe(p);
        };
    };
    // A query has no parameters of its own: its input is the InfConsultaNFSe object of the
    // service, which must be filled before ConsultarNFSe is called.
    auto consultar = [](TtpConsulta t, QString numero, QString serie, QString cadastro, QString codigo) {
        return [=](TVIVoNFSeX &x) {
            auto &i = x.WebService().ConsultaNFSe.InfConsultaNFSe;
            i.tpConsulta = t;
            i.NumeroIniNFSe = numero;
            i.SerieNFSe = serie;
            i.CadEconomico = cadastro;
            i.CodVerificacao = codigo;
            x.ConsultarNFSe();
        };
    };
    using TC = TtpConsulta;
    // Most cases omit a single field and fill the others, so that the first error points to that
    // field: X108 for the number, X112 for the series, X110 for the reason, X121 for the
    // registration. The query by period is refused with X001 whatever its fields hold, the same
    // code that 1.01 gives for its query by RPS.
    const Caso casos[] = {
        {u"1.01 sem usuário"_s, u"1.01"_s, {}, false, emitir, emite, u"X119"_s},
        {u"1.01 cancelar sem usuário"_s, u"1.01"_s, {}, false, cancelar(u"1"_s, u"1"_s, u"m"_s), cancela, u"X119"_s},
        {u"1.00 sem usuário"_s, u"1.00"_s, {}, false, emitir, emite, u"X119"_s},
        {u"cancelar sem número"_s, u"1.00"_s, {}, true, cancelar({}, u"1"_s, u"m"_s), cancela, u"X108"_s},
        {u"cancelar sem série"_s, u"1.00"_s, {}, true, cancelar(u"1"_s, {}, u"m"_s), cancela, u"X112"_s},
        {u"cancelar sem motivo"_s, u"1.00"_s, {}, true, cancelar(u"1"_s, u"1"_s, {}), cancela, u"X110"_s},
        {u"consulta sem número"_s, u"1.00"_s, {}, true, consultar(TC::tcPorNumero, {}, u"1"_s, u"9"_s, {}), consulta, u"X108"_s},
        {u"consulta sem série"_s, u"1.00"_s, {}, true, consultar(TC::tcPorNumero, u"1"_s, {}, u"9"_s, {}), consulta, u"X112"_s},
        {u"consulta sem cadastro"_s, u"1.00"_s, {}, true, consultar(TC::tcPorNumero, u"1"_s, u"1"_s, {}, {}), consulta, u"X121"_s},
        {u"consulta sem código"_s, u"1.00"_s, {}, true, consultar(TC::tcPorCodigoVerificacao, {}, {}, {}, {}), consulta, u"X117"_s},
        {u"consulta por período"_s, u"1.00"_s, {}, true, consultar(TC::tcPorPeriodo, {}, {}, {}, {}), consulta, u"X001"_s},
        {u"rps sem número"_s, u"1.00"_s, {}, true, [](TVIVoNFSeX &x) { x.ConsultarNFSeporRps({}, u"1"_s, u"1"_s); }, porRps, u"X102"_s},
        {u"rps sem série"_s, u"1.00"_s, {}, true, [](TVIVoNFSeX &x) { x.ConsultarNFSeporRps(u"1"_s, {}, u"1"_s); }, porRps, u"X103"_s},
        {u"lote sem protocolo"_s, u"1.00"_s, {}, true, [](TVIVoNFSeX &x) { x.ConsultarLoteRps({}); }, lote, u"X101"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome.toStdString());
        CidadeIPM c(k.versao, k.params, u"/ws/"_s, false, k.credenciais);
        // An exception is recorded as a failure of this case without ending the test, so the
        // remaining cases still run.
        try {
            k.rodar(c.nfse);
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
        const TNFSeWebserviceResponse &r = k.resposta(c.nfse);
        EXPECT_FALSE(r.Sucesso);
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_EQ(r.Erros.first().Codigo, k.codigo) << r.Erros.first().Descricao.toStdString();
        EXPECT_FALSE(r.Erros.first().Descricao.isEmpty());
        EXPECT_EQ(c.quantos(), 0);
    }
}

// Compares the complete message that went out, so the order of elements counts as well as their
// content. Differences between versions and parameters show up as whole documents in the table.
TEST(IPM, RequestsOfQueriesAndCancellation)
{
    struct Caso
    {
        QString nome, versao, params;
        std::function<void(TVIVoNFSeX &)> rodar;
        QString esperado;
    };
    // An empty argument means no substitute note. The substitute's series is then left empty too,
    // and the request must not contain the substituta group.
    auto cancelar = [](QString subst) {
        return [=](TVIVoNFSeX &x) {
            TInfCancelamento p;
            p.NumeroNFSe = u"987"_s;
            p.SerieNFSe = u"1"_s;
            // The ampersand checks the escaping: the request must hold "Erro &amp; valor".
            p.MotCancelamento = u"Erro & valor"_s;
            p.NumeroNFSeSubst = subst;
            p.SerieNFSeSubst = subst.isEmpty() ? QString() : u"1"_s;
            x.CancelarNFSe(p);
        };
    };
    auto porNumero = [](TVIVoNFSeX &x) {
        auto &i = x.WebService().ConsultaNFSe.InfConsultaNFSe;
        i.tpConsulta = TtpConsulta::tcPorNumero;
        i.NumeroIniNFSe = u"987"_s;
        i.SerieNFSe = u"1"_s;
        // The dot must be gone in the request, where cadastro is "551".
        i.CadEconomico = u"55.1"_s;
        x.ConsultarNFSe();
    };
    // The marker %1 stands for the issuer's CNPJ. 1.01 names the series serie_nfse and includes it
    // in the cancellation, which 1.00 leaves out. SolicitarCancelamento switches to another root
    // element with room for a substitute note. The query by RPS reduces the series to its digits,
    // so "A1" is sent as 1.
    const Caso casos[] = {
        {u"cancelamento 1.00"_s, u"1.00"_s, {}, cancelar({}),
         u"<nfse><nf><numero>987</numero><situacao>C</situacao><observacao>Erro &amp; valor</observacao></nf>"
         u"<prestador><cpfcnpj>%1</cpfcnpj><cidade>8105</cidade></prestador></nfse>"_s},
        {u"cancelamento 1.01"_s, u"1.01"_s, {}, cancelar({}),
         u"<nfse><nf><numero>987</numero><serie_nfse>1</serie_nfse><situacao>C</situacao><observacao>Erro &amp; valor"
         u"</observacao></nf><prestador><cpfcnpj>%1</cpfcnpj><cidade>8105</cidade></prestador></nfse>"_s},
        {u"solicitação sem substituta"_s, u"1.00"_s, u"SolicitarCancelamento"_s, cancelar({}),
         u"<solicitacao_cancelamento><prestador><cpfcnpj>%1</cpfcnpj><cidade>8105</cidade></prestador><documentos><nfse>"
         u"<numero>987</numero><serie>1</serie><observacao>Erro &amp; valor</observacao></nfse></documentos>"
         u"</solicitacao_cancelamento>"_s},
        {u"solicitação com substituta"_s, u"1.00"_s, u"SolicitarCancelamento"_s, cancelar(u"990"_s),
         u"<solicitacao_cancelamento><prestador><cpfcnpj>%1</cpfcnpj><cidade>8105</cidade></prestador><documentos><nfse>"
         u"<numero>987</numero><serie>1</serie><observacao>Erro &amp; valor</observacao><substituta><numero>990</numero>"
         u"<serie>1</serie></substituta></nfse></documentos></solicitacao_cancelamento>"_s},
        {u"consulta por número 1.00"_s, u"1.00"_s, {}, porNumero,
         u"<nfse><pesquisa><numero>987</numero><serie>1</serie><cadastro>551</cadastro></pesquisa></nfse>"_s},
        {u"consulta por número 1.01"_s, u"1.01"_s, {}, porNumero,
         u"<nfse><pesquisa><numero>987</numero><serie_nfse>1</serie_nfse><cadastro>551</cadastro></pesquisa></nfse>"_s},
        {u"consulta por rps"_s, u"1.00"_s, {}, [](TVIVoNFSeX &x) { x.ConsultarNFSeporRps(u"15"_s, u"A1"_s, u"1"_s); },
         u"<consulta_rps><cidade>8105</cidade><serie_rps>1</serie_rps><numero_rps>15</numero_rps></consulta_rps>"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome.toStdString());
        CidadeIPM c(k.versao, k.params);
        // Taken from the city's configuration and stripped of its mask, so the expected text
        // follows the fixture and no second copy of the number is kept here.
        const QString cnpj = vx::TextFold::digitsOnly(c.nfse.Configuracoes().Geral().Emitente.CNPJ);
        k.rodar(c.nfse);
        ASSERT_EQ(c.quantos(), 1);
        const vx::test::StandInRequest r = c.ultimo();
        const QJsonArray partes = partesPeloPython(r);
        ASSERT_FALSE(partes.isEmpty());
        // The document is the last part at both versions: it follows login and senha at 1.00 and
        // stands alone at 1.01.
        const QString enviado = partes.last().toObject()[u"body"_s].toString();
        // The replacement is made only where the marker occurs, because QString::arg prints a
        // warning for a text without one.
        EXPECT_EQ(enviado, k.esperado.contains(u"%1"_s) ? k.esperado.arg(cnpj) : k.esperado);
        EXPECT_EQ(vx::test::XmllintNoout(enviado.toUtf8()), QString());
    }
}

// ---------------------------------------------------------------- replies

TEST(IPM, ReplyNormalisation)
{
    struct Caso
    {
        QString nome, corpo, esperado;
    };
    // JSON codes are brought to five characters: 1 is filled up to 00001 and "1234567" is cut to
    // 12345. JSON without "retorno" gives an empty result, and plain text becomes a message with
    // code 999. XML loses its declaration, the white space between elements and the part from
    // codigo_html onward, after which retorno is closed again. A bare ampersand in the link is
    // escaped, and the HTML entity &atilde; becomes its character.
    const Caso casos[] = {
        {u"json retorno"_s, uR"({"retorno":{"code":1,"msg":"Nota emitida"}})"_s,
         u"<retorno><mensagem><codigo>00001</codigo><Mensagem>Nota emitida</Mensagem><Correcao></Correcao></mensagem></retorno>"_s},
        {u"json código longo"_s, uR"({"retorno":{"code":"1234567","msg":"x < y"}})"_s,
         u"<retorno><mensagem><codigo>12345</codigo><Mensagem>x &lt; y</Mensagem><Correcao></Correcao></mensagem></retorno>"_s},
        {u"json sem retorno"_s, uR"({"erro":"x","a":"b"})"_s, QString()},
        {u"texto"_s, u"Acesso negado"_s,
         u"<retorno><mensagem><codigo>999</codigo><Mensagem>Acesso negado</Mensagem></mensagem></retorno>"_s},
        {u"html depois"_s, u"<?xml version=\"1.0\"?>\n<retorno><mensagem><codigo>1</codigo></mensagem>\n<codigo_html><html>"_s,
         u"<retorno><mensagem><codigo>1</codigo></mensagem></retorno>"_s},
        {u"link e acentos"_s, u"<retorno>\n  <link_nfse>https://a?x=1&y=2</link_nfse> <m>S&atilde;o</m></retorno>"_s,
         u"<retorno><link_nfse>https://a?x=1&amp;y=2</link_nfse><m>São</m></retorno>"_s},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(TVIVoNFSeProviderIPM::AjustarRetorno(k.corpo), k.esperado) << k.nome.toStdString();
}

// Follows the normalised replies through a whole send. It shows which of them end as errors, which
// as alerts, and what that does to Sucesso.
TEST(IPM, ReplyMessagesAlertsAndReturnedValues)
{
    struct Caso
    {
        QString nome, resposta;
        bool sucesso;
        QStringList erros, alertas;
    };
    // Code 00001 is the confirmation and lands among the alerts, so the send succeeds; another
    // code, such as 00123, is an error. Only the part before the hyphen is kept as the code. X201,
    // X203 and X999 are raised on our side, for a reply without usable content, one without the
    // note's element and one that is not well-formed.
    const Caso casos[] = {
        {u"alerta 00001"_s, u"<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem><nf>"
                            u"<numero_nfse>5</numero_nfse></nf></retorno>"_s,
         true, {}, {u"00001"_s}},
        {u"json code 1"_s, uR"({"retorno":{"code":1,"msg":"ok"}})"_s, true, {}, {u"00001"_s}},
        {u"erro"_s, u"<retorno><mensagem><codigo>00123 - RPS já enviado</codigo></mensagem></retorno>"_s, false,
         {u"00123"_s}, {}},
        {u"texto puro"_s, u"Falha interna"_s, false, {u"999"_s}, {}},
        {u"json sem retorno"_s, uR"({"x":"y","z":"w"})"_s, false, {u"X201"_s}, {}},
        {u"nfse sem elemento"_s, u"<retorno><x><nfse>1</nfse></x></retorno>"_s, false, {u"X203"_s}, {}},
        {u"não é xml"_s, u"<retorno><a></retorno>"_s, false, {u"X999"_s}, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome.toStdString());
        CidadeIPM c(u"1.00"_s);
        c.resposta = vx::test::StandInResponse::text(200, k.resposta.toUtf8());
        preencher(c.nfse.NotasFiscais().New().NFSe());
        c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
        const auto &r = c.nfse.WebService().Emite;
        QStringList erros, alertas;
        for (const auto &e : r.Erros)
            erros << e.Codigo;
        // X998 is skipped so that the table can list just the alerts that come from the reply
        // itself.
        for (const auto &a : r.Alertas)
            if (a.Codigo != u"X998"_s)
                alertas << a.Codigo;
        EXPECT_EQ(r.Sucesso, k.sucesso);
        EXPECT_EQ(erros, k.erros);
        EXPECT_EQ(alertas, k.alertas);
    }
}

// Here the reply has the note's data directly under retorno, with no nfse element. The provider
// then has to build the note's document itself, by adding the six values to the nf group of the
// RPS that was sent.
TEST(IPM, ReplyWithoutNoteAppendsTheSixValuesToTheRps)
{
    CidadeIPM c(u"1.00"_s);
    c.resposta = vx::test::StandInResponse::text(
        200, "<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem><numero_nfse>321</numero_nfse>"
             "<serie_nfse>1</serie_nfse><data_nfse>30/12/2026</data_nfse><hora_nfse>09:10:11</hora_nfse>"
             "<link_nfse>https://ipm.example/n?x=1&amp;y=2</link_nfse>"
             "<cod_verificador_autenticidade>XYZ</cod_verificador_autenticidade></retorno>");
    preencher(c.nfse.NotasFiscais().New().NFSe());
    c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    const auto &r = c.nfse.WebService().Emite;
    ASSERT_TRUE(r.Sucesso) << (r.Erros.isEmpty() ? "" : r.Erros.first().Descricao.toStdString());
    EXPECT_EQ(r.NumeroNota, u"321"_s);
    // One moment made from two elements, data_nfse and hora_nfse.
    EXPECT_EQ(r.Data, QDateTime(QDate(2026, 12, 30), QTime(9, 10, 11)));
    const TNotaFiscal &nota = c.nfse.NotasFiscais().Items(0);
    const QString xml = nota.XmlNfse();
    // Reading the link back through the parser gives a plain "&"; had the value been inserted
    // without escaping, the document would not be well-formed.
    for (const auto &[caminho, valor] :
         {std::pair{u"nf/numero_nfse"_s, u"321"_s}, std::pair{u"nf/serie_nfse"_s, u"1"_s},
          std::pair{u"nf/data_nfse"_s, u"30/12/2026"_s}, std::pair{u"nf/hora_nfse"_s, u"09:10:11"_s},
          std::pair{u"nf/cod_verificador_autenticidade"_s, u"XYZ"_s},
          std::pair{u"nf/link_nfse"_s, u"https://ipm.example/n?x=1&y=2"_s}})
        EXPECT_EQ(texto(xml, caminho), valor) << caminho.toStdString() << "\n" << xml.toStdString();
    // The note object must be updated along with its XML, so that a caller sees the number without
    // reading the document again.
    EXPECT_EQ(nota.NFSe().Numero, u"321"_s);
    EXPECT_EQ(nota.NFSe().CodigoVerificacao, u"XYZ"_s);
    // A document without "nf" is left as it is.
    EXPECT_EQ(TVIVoNFSeProviderIPM::IncluirDadosNFSe(u"<nfse><x/></nfse>"_s, u"a"_s, {}, u"1"_s, {}, {}), QString());
}

// ---------------------------------------------------------------- case folders

namespace {

// The macro is a string literal supplied by the build, as QStringLiteral accepts nothing else. The
// case folders are searched for below this path.
const QString kRaizIPM = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/ipm"_s;

// The note of a case: the common note with the changes caso.ini names.
void mudarNota(TNFSe &n, const QString &mudanca)
{
    // The names are looked for inside the text, so one value in caso.ini may combine several
    // changes. A text that matches none leaves the common note as it is.
    if (mudanca.contains(u"estrangeiro"_s)) {
        n.Tomador.IdentificacaoTomador.DocEstrangeiro = u"P1234567"_s;
        n.Tomador.IdentificacaoTomador.CpfCnpj.clear();
        n.Tomador.Endereco.xPais = u"Argentina"_s;
        n.Tomador.Endereco.xMunicipio = u"La Plata"_s;
    }
    if (mudanca.contains(u"retido"_s)) {
        n.Servico.ItemServico.Items(0).SituacaoTributaria = 3;
        n.Servico.ItemServico.Items(0).ValorISSRetido = dec(u"30.86");
    }
    // Placed after the withholding change, so that with both named the ten copies carry the
    // withheld amount as well.
    if (mudanca.contains(u"onze-itens"_s))
        for (int i = 1; i < 11; ++i)
            n.Servico.ItemServico.New() = n.Servico.ItemServico.Items(0);
}

// The parameter is the name of a case folder, not its full path; the test puts the root in front.
class CasosIPM : public ::testing::TestWithParam<QString>
{};

} // namespace

// Each case folder "<version>-<case>": caso.ini ([Caso] the operation, the
// city parameters, the environment and the note's changes; [Esperado] the
// outcome), resposta.xml (the city's reply), pedido.xml (the message that
// went, the file part of the multipart body as Python's email reads it) and,
// for a send, nota.xml (the note's document after the reply).
TEST_P(CasosIPM, RunsAgainstTheStandIn)
{
    const QString pasta = kRaizIPM + u"/"_s + GetParam();
    const vx::IniFile caso = vx::test::CasoDaPasta(pasta);
    // Short access to the keys of the [Caso] section. The keys are UTF-16 literals, hence the
    // conversion.
    auto v = [&](const char16_t *k) { return caso.value(u"Caso"_s, QString::fromUtf16(k)); };
    // The version is the part of the folder name before the first hyphen, so a folder called
    // "1.01-x" runs at 1.01. A folder name without a valid version gives no provider and stops at
    // the assertion below.
    CidadeIPM c(GetParam().section(u'-', 0, 0), v(u"Params"), u"/ws/"_s, v(u"Homologacao") == u"1"_s);
    ASSERT_NE(c.provedor(), nullptr);
    c.resposta = vx::test::StandInResponse::bytes("text/xml; charset=utf-8", vx::test::readGoldenFile(pasta + u"/resposta.xml"_s));
    // Points at the response of the operation that runs, inside the component owned by c, and is
    // set in both branches before it is used.
    const TNFSeWebserviceResponse *r = nullptr;
    // Any other value of Operacao runs the cancellation, which uses fixed data; the Nota key
    // matters only for a send.
    if (v(u"Operacao") == u"emitir"_s) {
        TNFSe &n = c.nfse.NotasFiscais().New().NFSe();
        preencher(n);
        mudarNota(n, v(u"Nota"));
        c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
        r = &c.nfse.WebService().Emite;
    } else {
        TInfCancelamento p;
        p.NumeroNFSe = u"987"_s;
        p.SerieNFSe = u"1"_s;
        p.MotCancelamento = u"Valor errado"_s;
        c.nfse.CancelarNFSe(p);
        r = &c.nfse.WebService().CancelaNFSe;
    }
    QStringList erros, alertas;
    for (const auto &e : r->Erros)
        erros << e.Codigo;
    for (const auto &a : r->Alertas)
        alertas << a.Codigo;
    EXPECT_EQ(r->Sucesso, caso.value(u"Esperado"_s, u"Sucesso"_s) == u"1"_s) << erros.join(u',').toStdString();
    // The codes are joined with commas in the order they were reported, so caso.ini has to list
    // them in that order. Alerts are compared unfiltered here, X998 included.
    EXPECT_EQ(erros.join(u','), caso.value(u"Esperado"_s, u"Erros"_s));
    EXPECT_EQ(alertas.join(u','), caso.value(u"Esperado"_s, u"Alertas"_s));
    EXPECT_EQ(r->NumeroNota, caso.value(u"Esperado"_s, u"NumeroNota"_s));
    ASSERT_GE(c.quantos(), 1);
    // An operation may lead to more than one request, and the first is the one compared with the
    // golden file.
    const vx::test::StandInRequest pedido = c.pedidos.first();
    EXPECT_EQ(QString::fromLatin1(pedido.query), caso.value(u"Esperado"_s, u"Query"_s));
    const QJsonArray partes = partesPeloPython(pedido);
    ASSERT_FALSE(partes.isEmpty());
    // The script has already decoded the cp1252 bytes into text, so the golden file is compared in
    // UTF-8, whatever charset went over the wire.
    const QByteArray enviado = partes.last().toObject()[u"body"_s].toString().toUtf8();
    EXPECT_EQ(vx::test::XmllintNoout(enviado), QString());
    vx::test::writeArtifact(u"nfse/ipm"_s, GetParam() + u"-pedido.xml"_s, enviado);
    // The line break is added because the golden files end with one while the message does not.
    vx::test::compareWithGolden(pasta + u"/pedido.xml"_s, enviado + "\n");
    if (v(u"Operacao") == u"emitir"_s) {
        ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
        const QString nfse = c.nfse.NotasFiscais().Items(0).XmlNfse();
        // ComNfse says whether the note should have a document after the reply. The golden
        // nota.xml is needed only when there is one, so a refused send can do without that file.
        EXPECT_EQ(nfse.isEmpty() ? u"0"_s : u"1"_s, caso.value(u"Esperado"_s, u"ComNfse"_s));
        if (!nfse.isEmpty())
            vx::test::compareWithGolden(pasta + u"/nota.xml"_s, nfse.toUtf8() + "\n");
    }
}

// Makes one test for each case folder found below the root, so a new case needs a folder and no
// change to this code.
INSTANTIATE_TEST_SUITE_P(IPM, CasosIPM, ::testing::ValuesIn(vx::test::PastasDosCasos(kRaizIPM)), vx::test::NomeDoTesteDoCaso());

// The arguments are complete, so the refusal comes from the version and not from a missing field:
// X001 is reported and no request is made. It is the visible effect of ConsultarRps being off in
// the 1.01 configuration.
TEST(IPM, Version101LeavesTheQueryByRpsOut)
{
    CidadeIPM c(u"1.01"_s);
    c.nfse.ConsultarNFSeporRps(u"15"_s, u"1"_s, u"1"_s);
    const auto &r = c.nfse.WebService().ConsultaNFSeporRps;
    ASSERT_FALSE(r.Erros.isEmpty());
    EXPECT_EQ(r.Erros.first().Codigo, u"X001"_s) << r.Erros.first().Descricao.toStdString();
    EXPECT_EQ(c.quantos(), 0);
}

// A query by RPS answered with "numero_nfe" in place of "numero_nfse" (and
// "codigo_autenticidade" in place of "cod_verificador_autenticidade") still
// names the note.
TEST(IPM, AQueryByRpsReplyWithTheOtherElementNamesStillNamesTheNote)
{
    CidadeIPM c(u"1.00"_s);
    c.resposta = vx::test::StandInResponse::text(
        200, "<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem><numero_nfe>654</numero_nfe>"
             "<serie_nfe>2</serie_nfe><codigo_autenticidade>QWE</codigo_autenticidade></retorno>");
    c.nfse.ConsultarNFSeporRps(u"15"_s, u"1"_s, u"1"_s);
    const auto &r = c.nfse.WebService().ConsultaNFSeporRps;
    // At 1.00 the query by RPS is available, so unlike at 1.01 a request does go out.
    ASSERT_EQ(c.quantos(), 1);
    EXPECT_TRUE(r.Erros.isEmpty()) << (r.Erros.isEmpty() ? "" : r.Erros.first().Descricao.toStdString());
    EXPECT_EQ(r.NumeroNota, u"654"_s);
    EXPECT_EQ(r.SerieNota, u"2"_s);
    // The authenticity code ends up in Protocolo. ConsultarLoteRps sends its argument as
    // codigo_autenticidade, so this value can be used for that query.
    EXPECT_EQ(r.Protocolo, u"QWE"_s);
}
