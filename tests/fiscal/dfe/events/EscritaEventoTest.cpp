/*
 * Builds fiscal event batches and checks the XML they write. The first parameterized suite signs
 * one filled event per type and model, then gives the message, its detail and its signature to
 * xmllint and xmlsec1. The second walks a table of rows, each a function that builds a batch plus
 * the fragments and the alert expected of it. The plain tests at the end write one batch
 * repeatedly and compare file names. Tests that write dates set the São Paulo time zone before
 * they build an event.
 */
#include "EventosDeTeste.h"

#include "fiscal/dfe/events/EventoNFe.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vx::dfe;
using namespace vx::dfe::test;
using namespace Qt::StringLiterals;
using T = TVIVoTipoEvento;

namespace {

// The zone is set for each case, so a case picked alone by a filter behaves as it does in the full
// run.
class EscritaPorTipo : public ::testing::TestWithParam<CasoDeTipo>
{
protected:
    void SetUp() override { usarFusoDeSaoPaulo(); }
};

// Every type: no alert, the message accepted by envEvento_v1.00.xsd once
// signed, each detail by its own schema, each signature by xmlsec1.
TEST_P(EscritaPorTipo, MensagemAssinadaValidaPelosEsquemasPublicados)
{
    const CasoDeTipo c = GetParam();
    TEventoNFe lote;
    lote.idLote = 7;
    preencher(lote.Evento.New().InfEvento, c.tipo, c.modelo);
    lote.GerarXml();
    EXPECT_TRUE(lote.ListaDeAlertas().isEmpty()) << lote.ListaDeAlertas().join(u'\n').toStdString();
    // The sample texts hold no line break, so one found here could only come from the writer's own
    // layout.
    EXPECT_FALSE(lote.XmlEnvio().contains(u'\n'));
    EXPECT_TRUE(lote.XmlEnvio().startsWith(u"<envEvento"));
    // Signing works on the batch's own document, so the checks on the unsigned text come first.
    const QString assinada = assinar(lote);
    // The tool wrappers return an empty string on success and the program's output otherwise, so
    // comparing with QString() prints the schema errors on failure.
    EXPECT_EQ(xmllint(assinada.toUtf8(), pastaDosEsquemas() + u"/envEvento_v1.00.xsd"_s), QString());
    const QList<QByteArray> detalhes = detalhesSozinhos(assinada);
    // Fatal on purpose, since the next line reads element 0. It also covers the signature loop
    // below: both lists are taken from the same events, so that loop runs exactly once.
    ASSERT_EQ(detalhes.size(), 1);
    EXPECT_EQ(xmllint(detalhes[0], esquemaDoDetalhe(c.tipo, c.modelo)), QString()) << detalhes[0].toStdString();
    for (const QByteArray &e : eventosSozinhos(assinada))
        EXPECT_EQ(xmlsecVerificar(e), QString());
    // A failed EXPECT does not stop the test, so a message refused by a schema is still kept for
    // inspection. The case name keeps the files apart, as in e110110_modelo55-envEvento.xml.
    vx::test::writeArtifact(u"dfeevents"_s, QString::fromStdString(nomeDoCaso(c)) + u"-envEvento.xml"_s,
                            assinada.toUtf8());
}

// gtest refuses two cases of one name. The EPEC comes twice in the list, and only the model in the
// name tells the two apart.
INSTANTIATE_TEST_SUITE_P(Tipos, EscritaPorTipo, ::testing::ValuesIn(todosOsTipos()),
                         [](const ::testing::TestParamInfo<CasoDeTipo> &i) { return nomeDoCaso(i.param); });

// The field rules of the writer, one case a row: what the written message
// holds or leaves out, and the alert it raises (empty: none).
struct Regra
{
    // Also the gtest case name, so it must be unique in the table and hold just letters, digits
    // and underscores.
    const char *nome;
    // Receives an empty batch and runs inside the test, after SetUp has chosen the time zone.
    std::function<void(TEventoNFe &)> montar;
    // Each text must occur literally somewhere in the message. Neither the order nor the number of
    // occurrences is checked.
    QStringList contem;
    QStringList naoContem;
    // A part of the alert text is enough, and other alerts beside it do not fail the row. Left
    // empty, it demands that there be no alert at all.
    QString alerta;
};

// Appends an event that is already complete for its type and returns it, so a row changes just the
// field it is about and an unexpected alert points to that field.
TInfEvento &novo(TEventoNFe &lote, T tipo, int modelo = 55)
{
    TInfEvento &e = lote.Evento.New().InfEvento;
    preencher(e, tipo, modelo);
    return e;
}

// Eleven digits: with three zeros in front it fills the fourteen places of a CNPJ, which the
// series 920 row makes use of.
const QString kCpf = u"12345678909"_s;

// gtest calls this while registering the suite, before any SetUp. Events are therefore built
// inside the lambdas and not here.
std::vector<Regra> regras()
{
    // The expected ids are ID, six digits of type, 44 of key and the sequence padded to at least
    // two digits. Sequence 1 gives 01 and 54 characters; sequence 100 stays whole and gives 55,
    // which raises the size alert but not the one about the id.
    return {
        {"sequencia1TemDoisDigitos", [](TEventoNFe &l) { novo(l, T::teCCe); },
         {u"Id=\"ID110110"_s + chave(55, 1500) + u"01\""_s}, {}, {}},
        {"sequencia100TemIdDe55SemAlerta", [](TEventoNFe &l) { novo(l, T::teCCe).nSeqEvento = 100; },
         {u"Id=\"ID110110"_s + chave(55, 1500) + u"100\""_s}, {}, u"Tamanho maior"_s},
        {"chaveVaziaAlertaEEscreveAssimMesmo", [](TEventoNFe &l) { novo(l, T::teCCe).chNFe.clear(); },
         {u"<chNFe></chNFe>"_s, u"<tpEvento>110110</tpEvento>"_s}, {}, u"ID de Evento inválido"_s},
        {"vinteEUmEventosSaoEscritosComUmAlerta",
         [](TEventoNFe &l) {
             // One event more than the 20 the alert names. Numbering them 1 to 21 lets the row
             // prove that the last one is still written and not cut off.
             for (int i = 0; i < 21; ++i)
                 novo(l, T::teCCe).nSeqEvento = i + 1;
         },
         {u"<nSeqEvento>21</nSeqEvento>"_s}, {}, u"Máximo 20"_s},
        {"tipoSemConteudoTerminaEmVerEvento", [](TEventoNFe &l) { novo(l, T::teEncerramento); },
         {u"<verEvento>1.00</verEvento></infEvento>"_s}, {u"detEvento"_s}, {}},
        {"cnpjVazioVemDaChave", [](TEventoNFe &l) { novo(l, T::teCancelamento).CNPJ.clear(); },
         {u"<CNPJ>"_s + kCnpjEmitente + u"</CNPJ>"_s}, {}, {}},
        {"serie920ComCnpjDe14DigitosEscreveCpf",
         [](TEventoNFe &l) {
             TInfEvento &e = novo(l, T::teCancelamento);
             // The key carries the CPF as issuer and the CNPJ field the same CPF filled up to 14
             // digits. The writer must drop the three zeros and use the CPF element instead.
             e.chNFe = chave(55, 10, 920, kCpf);
             e.CNPJ = u"000"_s + kCpf;
         },
         {u"<CPF>"_s + kCpf + u"</CPF>"_s}, {u"<CNPJ>"_s}, {}},
        {"serie920NoManifestoFicaCnpj",
         [](TEventoNFe &l) {
             TInfEvento &e = novo(l, T::teManifDestCiencia);
             // The same kind of key as in the row before, but a manifest is authored by the
             // recipient, so the series must not turn its CNPJ into a CPF.
             e.chNFe = chave(55, 10, 920, kCpf);
             e.CNPJ = kCnpjDestinatario;
         },
         {u"<CNPJ>"_s + kCnpjDestinatario + u"</CNPJ>"_s}, {}, {}},
        {"cartaDepoisDoAtorInteressadoPerdeOsAcentos",
         [](TEventoNFe &l) {
             // The order matters: this event keeps the accents of its fixed text, and the
             // correction letter written after it must still lose its own, Correção becoming
             // Correcao.
             novo(l, T::teAtorInteressadoNFe);
             novo(l, T::teCCe).detEvento.xCorrecao = u"Correção da razão social do destinatário"_s;
         },
         {u"O emitente ou destinatário da NF-e"_s, u"Correcao da razao social do destinatario"_s},
         {u"Correção"_s}, {}},
        {"epecDeNFCeSemDestinatario",
         [](TEventoNFe &l) {
             TInfEvento &e = novo(l, T::teEPECNFe, 65);
             // An empty recipient must drop the whole dest group, so that the totals follow the
             // issuer's IE directly and no vST appears.
             e.detEvento.dest = TDestinatario();
         },
         {u"<IE>111111111111</IE><vNF>1500.50</vNF><vICMS>270.09</vICMS></detEvento>"_s}, {u"<dest>"_s}, {}},
        {"epecDeNFeTemDestComTotais", [](TEventoNFe &l) { novo(l, T::teEPECNFe, 55); },
         {u"<IE>222222222222</IE><vNF>1500.50</vNF><vICMS>270.09</vICMS><vST>12.30</vST></dest>"_s}, {}, {}},
        {"insucessoSemMotivoOutroNaoTemJustificativa",
         [](TEventoNFe &l) { novo(l, T::teInsucessoEntregaNFe).detEvento.tpMotivo = TtpMotivo::tmRecusa; },
         {u"<nTentativa>002</nTentativa><tpMotivo>2</tpMotivo>"_s}, {u"xJustMotivo"_s}, {}},
        {"insucessoSemJustificativaNemPosicao",
         [](TEventoNFe &l) {
             TDetEvento &d = novo(l, T::teInsucessoEntregaNFe).detEvento;
             d.xJustMotivo.clear();
             // Latitude and longitude both at zero count as no position given, and the hash then
             // follows the motive at once.
             d.latGPS = 0;
             d.longGPS = 0;
         },
         {u"<tpMotivo>4</tpMotivo><hashTentativaEntrega>"_s}, {u"xJustMotivo"_s, u"latGPS"_s}, {}},
        {"desconhecimentoSemJustificativaNaoTemXJust", [](TEventoNFe &l) { novo(l, T::teManifDestDesconhecimento); },
         {u"<descEvento>Desconhecimento da Operacao</descEvento></detEvento>"_s}, {u"xJust"_s}, {}},
        {"operacaoNaoRealizadaSemJustificativaAlerta",
         [](TEventoNFe &l) { novo(l, T::teManifDestOperNaoRealizada).detEvento.xJust.clear(); },
         {u"<xJust></xJust>"_s}, {}, u"Nenhum valor informado"_s},
        {"substituicaoComChaveReferenciadaInvalida",
         [](TEventoNFe &l) { novo(l, T::teCancSubst).detEvento.chNFeRef = QString(44, u'1'); },
         {u"<chNFeRef>"_s + QString(44, u'1') + u"</chNFeRef>"_s}, {}, u"Chave de NF-e Refenciada inválida"_s},
        {"noventosENoventaEUmItensDePedido",
         [](TEventoNFe &l) {
             TDetEvento &d = novo(l, T::tePedProrrog1).detEvento;
             // The two sample items have to go first, so that the loop leaves exactly 991, one
             // above the limit of 990. The remainder changes nothing up to 991, hence the number
             // expected in the last item.
             d.itemPedido.Clear();
             for (int i = 1; i <= 991; ++i)
                 d.itemPedido.New().numItem = i % 1000;
         },
         {u"<itemPedido numItem=\"991\">"_s}, {}, u"Máximo 990"_s},
        {"perdaDoFornecedorTemValoresDuasVezes",
         [](TEventoNFe &l) { novo(l, T::tePerecPerdaRouboFurtoTranspContratFornec); },
         {u"<gPerecimento nItem=\"3\"><vIBS>3.75</vIBS><vCBS>2.70</vCBS><gControleEstoque><qPerecimento>1.0000"
          u"</qPerecimento><uPerecimento>CX</uPerecimento><vIBS>0.50</vIBS><vCBS>0.25</vCBS></gControleEstoque>"_s},
         {}, {}},
        {"creditoPresumidoSemIBSTemSoCBS",
         [](TEventoNFe &l) {
             // The sample has the IBS group in both items. Here it is removed from both, since one
             // left over would break the check that no gIBS is written; item 3 keeps its base of
             // 100 * 3 = 300.00.
             for (TgCredPresCollectionItem &i : novo(l, T::teSolicApropCredPres).detEvento.gCredPres) {
                 i.gIBS.cCredPres = TcCredPres::cpNenhum;
                 i.gCBS.cCredPres = TcCredPres::cp01;
             }
         },
         {u"<gCredPres nItem=\"3\"><vBC>300.00</vBC><gCBS><cCredPres>01</cCredPres>"_s}, {u"<gIBS>"_s}, {}},
        {"consumoDaZonaFrancaSemDocumentoReferenciado", [](TEventoNFe &l) { novo(l, T::teImporALCZFM); },
         {u"<qtde>2.5000</qtde><unidade>UN</unidade></gControleEstoque></gConsumo>"_s}, {u"DFeReferenciado"_s}, {}},
        {"consumoPessoalComDocumentoReferenciado", [](TEventoNFe &l) { novo(l, T::teDestItemConsPessoal); },
         {u"<qConsumo>2.5000</qConsumo>"_s, u"<DFeReferenciado><chaveAcesso>"_s}, {}, {}},
        {"previsaoDeEntregaSemData",
         [](TEventoNFe &l) { novo(l, T::teAtualizacaoDataPrevisaoEntrega).detEvento.dPrevEntrega = QDateTime(); },
         {u"<dPrevEntrega></dPrevEntrega>"_s}, {}, u"Nenhum valor informado"_s},
        {"aceiteEManifestacaoDeSucessaoEscrevemUm",
         [](TEventoNFe &l) {
             // One event of each type. The expected 1 could come from either of them, so the row
             // also forbids a 0 anywhere.
             novo(l, T::teAceiteDebitoApuracaoNotaCredito);
             novo(l, T::teManifPedTransfCredIBSSucessao);
         },
         {u"<indAceitacao>1</indAceitacao>"_s}, {u"<indAceitacao>0</indAceitacao>"_s}, {}},
        {"cancelamentoGenericoSemTpAutorComProtocoloLongo",
         [](TEventoNFe &l) { novo(l, T::teCancGenerico).detEvento.nProtEvento = u"1352500000123456"_s; },
         {u"<verAplic>VENDRIX 1.0</verAplic><tpEventoAut>112110</tpEventoAut><nProtEvento>1352500000123456"_s},
         {u"tpAutor"_s}, {}},
        {"atorNaoInformarSemAutorizacaoNemCondicao",
         [](TEventoNFe &l) { novo(l, T::teAtorInteressadoNFe).detEvento.tpAutorizacao = TAutorizacao::taNaoInformar; },
         {u"</autXML></detEvento>"_s}, {u"tpAutorizacao"_s, u"xCondUso"_s}, {}},
        {"atorNaoPermiteSemCondicao",
         [](TEventoNFe &l) { novo(l, T::teAtorInteressadoNFe).detEvento.tpAutorizacao = TAutorizacao::taNaoPermite; },
         {u"<tpAutorizacao>0</tpAutorizacao></detEvento>"_s}, {u"xCondUso"_s}, {}},
        {"cartaComCondicaoPropria",
         [](TEventoNFe &l) { novo(l, T::teCCe).detEvento.setXCondUso(u"Texto proprio de uso"_s); },
         {u"<xCondUso>Texto proprio de uso</xCondUso>"_s}, {}, {}},
    };
}

// gtest finds this by argument lookup and shows the row's name in failures in place of the raw
// bytes of the struct.
void PrintTo(const Regra &r, std::ostream *os) { *os << r.nome; }

class RegrasDaEscrita : public ::testing::TestWithParam<Regra>
{
protected:
    void SetUp() override { usarFusoDeSaoPaulo(); }
};

TEST_P(RegrasDaEscrita, Mensagem)
{
    const Regra &r = GetParam();
    TEventoNFe lote;
    r.montar(lote);
    // True is required even of the rows that expect an alert: an alert reports a problem but does
    // not stop the writing.
    ASSERT_TRUE(lote.GerarXml());
    const QString xml = lote.XmlEnvio();
    // The printed message is cut at 3000 characters, as the row with 991 items writes far more.
    for (const QString &t : r.contem)
        EXPECT_TRUE(xml.contains(t)) << t.toStdString() << "\n" << xml.left(3000).toStdString();
    for (const QString &t : r.naoContem)
        EXPECT_FALSE(xml.contains(t)) << t.toStdString();
    const QString alertas = lote.ListaDeAlertas().join(u'\n');
    if (r.alerta.isEmpty())
        EXPECT_EQ(alertas, QString());
    else
        EXPECT_TRUE(alertas.contains(r.alerta)) << alertas.toStdString();
    // An id of 54 characters or more is never refused as an id.
    if (!r.alerta.contains(u"ID de Evento"))
        EXPECT_FALSE(alertas.contains(u"ID de Evento")) << alertas.toStdString();
    // The options are as the caller left them, whatever the types wrote.
    EXPECT_TRUE(lote.Opcoes().RetirarAcentos);
}

INSTANTIATE_TEST_SUITE_P(Regras, RegrasDaEscrita, ::testing::ValuesIn(regras()),
                         [](const ::testing::TestParamInfo<Regra> &i) { return std::string(i.param.nome); });

// Writes one batch three times: complete, with the key emptied, and with the key restored. The
// third text must equal the first, so neither message nor alerts may pile up between calls.
TEST(EscritaDoLote, CadaChamadaEscreveDeNovoEGuardaOId)
{
    // There is no fixture here to set the zone.
    usarFusoDeSaoPaulo();
    TEventoNFe lote;
    lote.idLote = 42;
    novo(lote, T::teCancelamento);
    lote.GerarXml();
    const QString primeira = lote.XmlEnvio();
    lote.Evento.Items(0).InfEvento.chNFe.clear();
    lote.GerarXml();
    EXPECT_FALSE(lote.ListaDeAlertas().isEmpty());
    // Same arguments as in preencher, hence the same key as in the first writing.
    lote.Evento.Items(0).InfEvento.chNFe = chave(55, 1500);
    lote.GerarXml();
    EXPECT_TRUE(lote.ListaDeAlertas().isEmpty());
    EXPECT_EQ(lote.XmlEnvio(), primeira);
    // Writing also stores the id in the event itself, without the caller having set it.
    EXPECT_EQ(lote.Evento.Items(0).InfEvento.id, u"ID110111"_s + chave(55, 1500) + u"01"_s);
    EXPECT_TRUE(primeira.contains(u"<idLote>42</idLote>"_s));
}

struct NomeDeArquivo
{
    T tipo;
    QString esperado;
};

TEST(EscritaDoLote, NomesDeArquivoPorTipo)
{
    TEventoNFe lote;
    lote.idLote = 42;
    // Some names begin with the batch number, 42, and others with the key of this event, so both
    // have to be filled.
    lote.Evento.New().InfEvento.chNFe = chave(55, 1);
    const QString k = chave(55, 1);
    const NomeDeArquivo casos[] = {
        {T::teCCe, u"42-cce.xml"_s},
        {T::teCancelamento, u"42-can-eve.xml"_s},
        {T::teCancSubst, u"42-can-eve.xml"_s},
        {T::teManifDestCiencia, u"42-man-des.xml"_s},
        {T::teEPECNFe, k + u"-ped-epec.xml"_s},
        {T::tePedProrrog2, k + u"-ped-prorr.xml"_s},
        {T::teCanPedProrrog1, k + u"-can-prorr.xml"_s},
        {T::teComprEntregaNFe, k + u"-comp-entr.xml"_s},
        {T::teCancComprEntregaNFe, k + u"-can-entr.xml"_s},
        {T::teAtorInteressadoNFe, k + u"-ator-inter.xml"_s},
    };
    // The event's own tpEvento is not set: the name follows from the type passed in.
    for (const NomeDeArquivo &c : casos)
        EXPECT_EQ(lote.ObterNomeArquivo(c.tipo), c.esperado) << TpEventoToStr(c.tipo).toStdString();
    // A type without a name must throw and not return an empty one. FAIL returns from the test
    // without throwing by default, so the catch below does not swallow it.
    try {
        lote.ObterNomeArquivo(T::teInsucessoEntregaNFe);
        FAIL() << "o tipo sem nome de arquivo deveria falhar";
    } catch (const EventoException &e) {
        EXPECT_EQ(e.message(), u"Obter nome do arquivo de Evento não Implementado!"_s);
    }
}

} // namespace
