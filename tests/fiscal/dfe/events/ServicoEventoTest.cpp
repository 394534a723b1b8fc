#include "EventosDeTeste.h"
#include "ServicoFixture.h"

#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/model/NFe.h"
#include "core/util/TextFold.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"

#include <QDir>
#include <QFile>

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;
using vx::dfe::TInfEvento;
using vx::dfe::test::preencher;
using T = TVIVoTipoEvento;

namespace {

class ServicoDeEventos : public EventosFixture
{
protected:
    // An NF-e of model 55 authorised by the stand-in, loaded in the list.
    NotaFiscal &autorizada(int numero)
    {
        // The failures here are EXPECTs because gtest's ASSERT macros return without a value and
        // this function returns a reference. A note that was not authorised is therefore reported,
        // and the calling test still goes on.
        configurar(TpcnModeloDF::moNFe);
        NotaFiscal &n = adicionarNota(numero);
        EXPECT_TRUE(nfe->Enviar(1, false, true, false));
        EXPECT_TRUE(n.Confirmada());
        return n;
    }
    // The returned reference points into the batch, so a test can overwrite single fields after
    // preencher has filled the whole event.
    TInfEvento &evento(T tipo, int modelo = 55)
    {
        TInfEvento &e = nfe->EventoNFe().Evento.New().InfEvento;
        preencher(e, tipo, modelo);
        return e;
    }
};

TEST_F(ServicoDeEventos, CancelamentoRegistradoViraProcEventoValidoEAssinado)
{
    NotaFiscal &n = autorizada(301);
    nfe->Configuracoes().Arquivos().SalvarEvento = true;
    // Built by hand instead of through evento(): sequence number, author and protocol stay unset,
    // so that EnviarEvento has to fill them from the loaded note.
    TInfEvento &e = nfe->EventoNFe().Evento.New().InfEvento;
    e.tpEvento = T::teCancelamento;
    e.chNFe = n.NumID();
    e.dhEvento = QDateTime::currentDateTime().addSecs(-60);
    e.detEvento.xJust = u"Venda desfeita a pedido do cliente"_s;
    ASSERT_TRUE(nfe->EnviarEvento(5));
    EXPECT_TRUE(semProblemas());

    // Filled from the loaded document: sequence, author and protocol.
    EXPECT_EQ(e.nSeqEvento, 1);
    // Only the digits are compared, so punctuation in the CNPJ does not matter.
    EXPECT_EQ(vx::TextFold::digitsOnly(e.CNPJ), vx::dfe::test::kCnpjEmitente);
    EXPECT_EQ(e.detEvento.nProt, n.NFe().procNFe.nProt);
    // The Id is "ID", the type code 110111, the 44-digit key and the sequence in two digits:
    // sequence 1 becomes "01". The file name checked below uses the same text without the leading
    // "ID", hence mid(2).
    EXPECT_EQ(e.id, u"ID110111"_s + n.NumID() + u"01"_s);
    const vx::dfe::TRetInfEvento &r = nfe->EventoNFe().Evento.Items(0).RetInfEvento;
    // Two levels of status: 135 belongs to this event, while the 128 read from EnvEvento belongs
    // to the batch as a whole.
    EXPECT_EQ(r.cStat, 135);
    EXPECT_EQ(r.nProt.size(), 15);
    EXPECT_TRUE(r.dhRegEvento.isValid());
    EXPECT_EQ(nfe->EventoNFe().idLote, 5);
    EXPECT_EQ(nfe->WebServices().EnvEvento.cStat(), 128);
    EXPECT_EQ(sefaz->pedidos().last().lugar, u"SP"_s);

    ASSERT_TRUE(r.XML.startsWith(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe"_s)) << r.XML.toStdString();
    ASSERT_FALSE(r.NomeArquivo.isEmpty());
    EXPECT_TRUE(r.NomeArquivo.endsWith(e.id.mid(2) + u"-procEventoNFe.xml"_s));
    // The schema and signature checks run on what was read back from disk, so a change made while
    // saving, which could break the signature, would show up here.
    const QByteArray arquivo = lerArquivo(r.NomeArquivo).toUtf8();
    EXPECT_EQ(QString::fromUtf8(arquivo), r.XML);
    EXPECT_EQ(vx::dfe::test::xmllint(arquivo, pastaDosSchemas() + u"/procEventoNFe_v1.00.xsd"_s), QString());
    EXPECT_EQ(vx::dfe::test::xmlsecVerificar(arquivo), QString());
    vx::test::writeArtifact(u"dfeevents"_s, u"cancelamento-procEventoNFe.xml"_s, arquivo);
    QFile ca(vx::test::TestPki::instance().caFile());
    ASSERT_TRUE(ca.open(QIODevice::ReadOnly));
    vx::test::writeArtifact(u"dfeevents"_s, u"ac-de-teste.pem"_s, ca.readAll());

    // The authority now knows the document as cancelled.
    nfe->WebServices().Consulta.setNFeChave(n.NumID());
    EXPECT_TRUE(nfe->WebServices().Consulta.Executar());
    EXPECT_EQ(nfe->WebServices().Consulta.cStat(), 101);
}

TEST_F(ServicoDeEventos, DuasCartasDaMesmaChaveTomamCadaUmaSuaResposta)
{
    NotaFiscal &n = autorizada(302);
    nfe->Configuracoes().Arquivos().SalvarEvento = true;
    auto r = sefaz->roteiro();
    // The statuses follow the order of the events sent, but the answers arrive reversed. Pairing
    // them by position would give the first letter 594 and the second 135.
    r.inverterRespostas = true;
    r.eventos = {135, 594};
    sefaz->setRoteiro(r);
    // Both letters share key and type, so the sequence number is what tells their answers apart.
    for (int seq : {1, 2}) {
        TInfEvento &e = evento(T::teCCe);
        e.chNFe = n.NumID();
        e.nSeqEvento = seq;
        e.detEvento.xCorrecao = u"Correcao numero %1 do endereco de entrega"_s.arg(seq);
    }
    // One rejected event does not make the call fail: it returns true with 135 and 594 in the same
    // batch.
    ASSERT_TRUE(nfe->EnviarEvento(6));
    EXPECT_TRUE(semProblemas());
    const vx::dfe::TRetInfEvento &primeira = nfe->EventoNFe().Evento.Items(0).RetInfEvento;
    const vx::dfe::TRetInfEvento &segunda = nfe->EventoNFe().Evento.Items(1).RetInfEvento;
    EXPECT_EQ(primeira.cStat, 135);
    EXPECT_FALSE(primeira.XML.isEmpty());
    // The rejected one: its status and reason, no document and no file.
    EXPECT_EQ(segunda.cStat, 594);
    EXPECT_FALSE(segunda.xMotivo.isEmpty());
    EXPECT_TRUE(segunda.nProt.isEmpty());
    EXPECT_TRUE(segunda.XML.isEmpty());
    EXPECT_TRUE(segunda.NomeArquivo.isEmpty());
    const QString id2 = nfe->EventoNFe().Evento.Items(1).InfEvento.id.mid(2);
    for (const QString &f : arquivosDaPasta(pasta(u"Docs"_s)))
        EXPECT_FALSE(f.contains(id2 + u"-procEventoNFe"_s)) << f.toStdString();
}

TEST_F(ServicoDeEventos, RespostasDeOutrasChavesNaoMudamOsEventos)
{
    configurar(TpcnModeloDF::moNFe);
    auto r = sefaz->roteiro();
    // The answer carries the key of note 999, which matches no event of the batch. The call still
    // succeeds, the event keeps its initial status 0, and the unmatched answer can be read only
    // from EventoRetorno.
    r.chaveDoEventoForcada = vx::dfe::test::chave(55, 999);
    sefaz->setRoteiro(r);
    evento(T::teCCe);
    ASSERT_TRUE(nfe->EnviarEvento(7));
    const vx::dfe::TRetInfEvento &ret = nfe->EventoNFe().Evento.Items(0).RetInfEvento;
    EXPECT_EQ(ret.cStat, 0);
    EXPECT_TRUE(ret.XML.isEmpty());
    EXPECT_EQ(nfe->WebServices().EnvEvento.EventoRetorno().retEvento.Count(), 1);
}

TEST_F(ServicoDeEventos, AlertaDoEscritorImpedeOEnvioSalvoSePermitido)
{
    configurar(TpcnModeloDF::moNFe);
    // The check digits for this CNPJ root and branch are 81. Ending it in 80 makes the number
    // invalid, and that raises the alert.
    evento(T::teCancelamento).CNPJ = u"11222333000180"_s;
    try {
        nfe->EnviarEvento(8);
        // FAIL() returns from the test instead of throwing, so the catch below does not swallow
        // it.
        FAIL() << "um lote com alertas não deveria sair";
    } catch (const vx::dfe::EVIVoDFeException &e) {
        EXPECT_TRUE(e.message().contains(u"Os eventos não foram enviados porque há alertas de validação"_s));
        EXPECT_TRUE(e.message().contains(u"Conteúdo inválido"_s)) << e.message().toStdString();
    }
    EXPECT_EQ(sefaz->quantidade(u"NFeRecepcaoEvento4"_s), 0);
    // The refused event is still in the batch, so the second call sends the same content; the
    // switch is the only difference.
    nfe->WebServices().EnvEvento.EnviarComAlertas = true;
    EXPECT_TRUE(nfe->EnviarEvento(8));
    EXPECT_EQ(sefaz->quantidade(u"NFeRecepcaoEvento4"_s), 1);
    EXPECT_EQ(nfe->EventoNFe().Evento.Items(0).RetInfEvento.cStat, 135);
}

TEST_F(ServicoDeEventos, LotesForaDosLimitesNaoSaem)
{
    configurar(TpcnModeloDF::moNFe);
    // Gives the message of the refusal, or an empty string if the batch went out. Exceptions of
    // other types pass through and fail the test.
    const auto falha = [&](qint64 lote) {
        try {
            nfe->EnviarEvento(lote);
        } catch (const vx::dfe::EVIVoDFeException &e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(falha(1), u"ERRO: Nenhum Evento adicionado ao Lote"_s);
    // 21 is one above the limit of 20, and the sequence numbers 1 to 21 keep the events distinct.
    for (int i = 0; i < 21; ++i)
        evento(T::teCCe).nSeqEvento = i + 1;
    EXPECT_EQ(falha(1), u"ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: 21"_s);
    // Without this the batch would still hold 21 events and the limit would be reported again
    // instead of the validation failure.
    nfe->EventoNFe().Evento.Clear();
    evento(T::teNaoMapeado);
    // The second falha(1) runs only if the expectation fails, since gtest evaluates the streamed
    // text only then.
    EXPECT_TRUE(falha(1).startsWith(u"Falha na validação da Mensagem do Evento: "_s)) << falha(1).toStdString();
    EXPECT_EQ(sefaz->quantidade(u"NFeRecepcaoEvento4"_s), 0);
}

TEST_F(ServicoDeEventos, DocumentoCarregadoPreencheOuRecusaOEvento)
{
    // With a note loaded, an event's key must be that of a loaded note. Other tests here send
    // events with no note in the list, and there the key is accepted as it is.
    NotaFiscal &n = autorizada(303);
    // A key that is not loaded.
    evento(T::teCCe);
    try {
        nfe->EnviarEvento(9);
        FAIL();
    } catch (const vx::dfe::EVIVoDFeException &e) {
        EXPECT_EQ(e.message(), u"Não existe NFe com a chave ["_s + vx::dfe::test::chave(55, 1500) + u"] carregada"_s);
    }
    // A cancellation of a loaded document without its protocol: asked first.
    nfe->EventoNFe().Evento.Clear();
    const QString protocolo = n.NFe().procNFe.nProt;
    // With no protocol in the loaded note, the cancellation cannot be filled from memory.
    // EnviarEvento has to query the authority first, which is the single NFeConsultaProtocolo4
    // request counted below.
    n.NFe().procNFe.nProt.clear();
    // chNFe is left empty on purpose of the check below: the key comes from the loaded note.
    TInfEvento &e = nfe->EventoNFe().Evento.New().InfEvento;
    e.tpEvento = T::teCancelamento;
    e.dhEvento = QDateTime::currentDateTime().addSecs(-60);
    e.detEvento.xJust = u"Venda desfeita a pedido do cliente"_s;
    ASSERT_TRUE(nfe->EnviarEvento(10));
    EXPECT_EQ(sefaz->quantidade(u"NFeConsultaProtocolo4"_s), 1);
    EXPECT_EQ(e.chNFe, n.NumID());
    EXPECT_EQ(e.detEvento.nProt, protocolo);
    EXPECT_EQ(nfe->EventoNFe().Evento.Items(0).RetInfEvento.cStat, 135);
}

// Where a batch goes, by its first event, the model and the emission form.
struct Rota
{
    // Becomes part of the gtest name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char *nome;
    T tipo;
    TpcnModeloDF modelo;
    TVIVoTipoEmissao forma;
    QString lugar;
    QString servico;
};

void PrintTo(const Rota &r, std::ostream *os) { *os << r.nome; }

class RotasDosEventos : public EventosFixture, public ::testing::WithParamInterface<Rota>
{
};

TEST_P(RotasDosEventos, EnderecoDoPrimeiroEvento)
{
    const Rota &r = GetParam();
    configurar(r.modelo);
    nfe->Configuracoes().Geral().FormaEmissao = r.forma;
    TInfEvento &e = nfe->EventoNFe().Evento.New().InfEvento;
    preencher(e, r.tipo, r.modelo == TpcnModeloDF::moNFCe ? 65 : 55);
    ASSERT_TRUE(nfe->EnviarEvento(11));
    EXPECT_TRUE(semProblemas());
    // Stops the test here because last() must not be called on an empty list.
    ASSERT_FALSE(sefaz->pedidos().isEmpty());
    EXPECT_EQ(sefaz->pedidos().last().lugar, r.lugar);
    EXPECT_EQ(sefaz->pedidos().last().servico, r.servico);
    EXPECT_EQ(nfe->EventoNFe().Evento.Items(0).RetInfEvento.cStat, 135);
}

const QString kRecepcao = u"NFeRecepcaoEvento4"_s;
using M = TpcnModeloDF;
using F = TVIVoTipoEmissao;

// The emission form does not redirect every event: the correction letter follows SVC-RS, but the
// recipient's acknowledgement stays at AN under SVC-AN, and the NFC-e reconciliation stays in SP
// under SVC-RS. The model matters too: EPEC goes to AN for an NF-e, but to SP for an NFC-e, in the
// one row whose service is not kRecepcao.
INSTANTIATE_TEST_SUITE_P(
    Rotas, RotasDosEventos,
    ::testing::Values(Rota{"cartaNoEstado", T::teCCe, M::moNFe, F::teNormal, u"SP"_s, kRecepcao},
                      Rota{"cartaNaContingenciaSVCRS", T::teCCe, M::moNFe, F::teSVCRS, u"SVC-RS"_s, kRecepcao},
                      Rota{"cienciaNoNacionalMesmoEmSVC", T::teManifDestCiencia, M::moNFe, F::teSVCAN, u"AN"_s, kRecepcao},
                      Rota{"epecDeNFeNoNacional", T::teEPECNFe, M::moNFe, F::teNormal, u"AN"_s, kRecepcao},
                      Rota{"epecDeNFCeEmSaoPaulo", T::teEPECNFe, M::moNFCe, F::teNormal, u"SP"_s, u"RecepcaoEPEC"_s},
                      Rota{"comprovanteDeEntregaNoNacional", T::teComprEntregaNFe, M::moNFe, F::teNormal, u"AN"_s,
                           kRecepcao},
                      Rota{"atorInteressadoNoNacional", T::teAtorInteressadoNFe, M::moNFe, F::teNormal, u"AN"_s,
                           kRecepcao},
                      Rota{"insucessoNoSVRS", T::teInsucessoEntregaNFe, M::moNFe, F::teNormal, u"SVRS"_s, kRecepcao},
                      Rota{"conciliacaoDeNFeNoSVRS", T::teConcFinanceira, M::moNFe, F::teNormal, u"SVRS"_s, kRecepcao},
                      Rota{"conciliacaoDeNFCeNoEstado", T::teConcFinanceira, M::moNFCe, F::teSVCRS, u"SP"_s, kRecepcao},
                      Rota{"cancelamentoGenericoNoSVRS", T::teCancGenerico, M::moNFe, F::teNormal, u"SVRS"_s, kRecepcao},
                      Rota{"creditoPresumidoNoSVRS", T::teSolicApropCredPres, M::moNFe, F::teNormal, u"SVRS"_s,
                           kRecepcao}),
    [](const ::testing::TestParamInfo<Rota> &i) { return std::string(i.param.nome); });

} // namespace
