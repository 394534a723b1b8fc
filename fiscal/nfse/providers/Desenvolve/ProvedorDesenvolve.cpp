/*
 * Adapts the shared ABRASF 2.03 flow to the Desenvolve service, from the default definition to the
 * reply. Before emission each loaded note is checked for a CNAE code, and a single failure holds
 * back the whole send. The transport puts the escaped message in the system's operation element
 * and turns the reply's content back into plain message text. The writer makes that same CNAE and
 * the rate mandatory, so the check and the layout belong together.
 */
#include "fiscal/nfse/providers/Desenvolve/ProvedorDesenvolve.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/AssinaturaDoPedido.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"


namespace vx::nfse {

using namespace Qt::StringLiterals;

TVIVoNFSeProviderDesenvolve203::TVIVoNFSeProviderDesenvolve203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                               const vx::IniFile &definicao)
    : TProvedorABRASFv2ComNameSpace(configuracoes, ssl, definicao)
{
    // These settings are applied after the base constructor has received the definition.
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().ConsultaNFSe = false;
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
    // The batch query is signed like the RPS query.
    if (auto lote = ConfigMsgDados.Mensagens.find(u"ConsultarLote"_s); lote != ConfigMsgDados.Mensagens.end())
        lote->Assinar = true;
}

QString TVIVoNFSeProviderDesenvolve203::DefinicaoPadrao()
{
    // The default definition is built as text. The section names also serve as keys of the
    // operation table below, so a section added to one list needs its entry in the other. The
    // general query for notes is in neither, in agreement with the flag the constructor turns off.
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.03"_s;
    d.PastaSchemas = u"abrasf-2/2.03"_s;
    d.Schema = u"nfse_v2-03.xsd"_s;
    d.Servicos = u"EnviarLoteAssincrono,EnviarLoteSincrono,EnviarUnitario,ConsultarLote,ConsultarRps,CancelarNfse"_s;
    d.GeralExtra = u"NameSpaceServico=http://ws.desenvolve.example/\nConsultaNFSe=0\n"_s;
    d.AssinarRpsSubstituicao = false;
    d.AssinarConsultaRps = true;
    d.Secoes = {u"RecepcionarSincrono"_s, u"Recepcionar"_s,   u"GerarNFSe"_s,
                u"ConsultarLote"_s,       u"ConsultarNFSeRps"_s, u"CancelarNFSe"_s};
    // The operation elements of the system, each named after its message.
    d.Operacoes = {{u"RecepcionarSincrono"_s, u"enviarLoteRpsSincronoEnvio"_s},
                   {u"Recepcionar"_s, u"enviarLoteRpsEnvio"_s},
                   {u"GerarNFSe"_s, u"gerarNfseEnvio"_s},
                   {u"ConsultarLote"_s, u"consultarLoteRpsEnvio"_s},
                   {u"ConsultarNFSeRps"_s, u"consultarNfseRpsEnvio"_s},
                   {u"CancelarNFSe"_s, u"cancelarNfseEnvio"_s}};
    return d.Texto();
}

void TVIVoNFSeProviderDesenvolve203::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderDesenvolve203>(u"TVIVoNFSeProviderDesenvolve203"_s);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderDesenvolve203::CriarTransporte()
{
    using T = TransporteSoapDaCidade;
    return TransporteDoServico(
        false,
        [](const ChamadaNFSe &c, const QString &ns) {
            // The message is escaped first and the xml element is put around it afterwards, so
            // that element stays real markup while its content travels as text.
            return T::OperacaoNoPrefixo(u"tns"_s, c.Operacao, u"<xml>"_s + T::ComoTexto(c.Mensagem) + u"</xml>"_s, ns,
                                        {});
        },
        [](const QString &corpo, const ChamadaNFSe &) {
            // Named accents are decoded after the content of the return element has been
            // extracted.
            return DecodificarAcentosNomeados(T::ConteudoPeloCaminho(corpo, {u"return"_s}));
        });
}

void TVIVoNFSeProviderDesenvolve203::PrepararEmitir(TNFSeEmiteResponse &r)
{
    // Every note is examined before the method gives up, so one attempt reports each RPS at fault.
    // Just the digits count: a code of "--" is as absent as an empty one, while "6201-5/01"
    // passes.
    TNotasFiscais &notas = NotasOuFalha();
    for (int i = 0; i < notas.Count(); ++i) {
        const TNFSe &n = notas.Items(i).NFSe();
        if (vx::TextFold::digitsOnly(n.Servico.CodigoCnae).isEmpty())
            r.Erro(u"X147"_s, u"CNAE do serviço não informado no RPS %1: o sistema da prefeitura exige o código CNAE "
                              u"em toda nota."_s.arg(n.IdentificacaoRps.Numero),
                   u"Informe o código CNAE do serviço."_s);
    }
    // With any error recorded the shared preparation is not called, so no batch is composed, not
    // even for the notes that passed.
    if (!r.Erros.isEmpty())
        return;
    TProvedorABRASFv2ComNameSpace::PrepararEmitir(r);
}

TNFSeW_Desenvolve203::TNFSeW_Desenvolve203(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_Desenvolve203::Configuracao();
}

void TNFSeW_Desenvolve203::Configuracao()
{
    // The base sets its defaults first, and the three values below then replace them.
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    NrOcorrAliquota = 1;
    // Occurrence 1 relies on PrepararEmitir having refused notes without a CNAE.
    NrOcorrCodigoCNAE = 1;
}

// The layout's check is passed on as a callback. Its qualified name matters: an unqualified call
// would come back to this override and recurse.
void TVIVoNFSeProviderDesenvolve203::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    // The batch query and the RPS query go signed over the whole request,
    // which their published schema has no room for.
    ValidarConsultaSemAssinatura(r, mensagem, [&] { TVIVoNFSeProviderABRASFv2::ValidarSchema(r, mensagem); });
}

} // namespace vx::nfse
