/*
 * Adapts the ABRASF 2.02 layout to a service that wraps header and message in its own elements and
 * reports errors in its own format. On the way out, the writer marks the RPS id on the finished
 * tree and the transport escapes both parts into the envelope. On the way back, the reply is
 * unwrapped, cleaned and, where it holds errors in the system's format, given an ABRASF message
 * list. That last step lets the common readers handle these errors without knowing the format.
 */
#include "fiscal/nfse/providers/ModernizacaoPublica/ProvedorModernizacaoPublica.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/providers/comum/DefinicaoComTodosOsServicos.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"
#include "fiscal/nfse/providers/comum/IdDoRpsABRASFv2.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;

TVIVoNFSeProviderModernizacaoPublica202::TVIVoNFSeProviderModernizacaoPublica202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao)
    : TProvedorABRASFv2ComNameSpace(configuracoes, ssl, definicao)
{
    // The transport is created with the same value, false, written out below, so the two must be
    // changed together.
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().CancPreencherMotivo = true;
    ConfigAssinar.Rps = ConfigAssinar.RpsGerarNFSe = true;
}

// The system's own "nfse_v202.xsd" (which takes the cancellation's
// "MotivoCancelamento") does not come with the program: the messages are
// checked by the layout's field rules.
QString TVIVoNFSeProviderModernizacaoPublica202::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.02"_s;
    // Every operation of the layout, the four queries among them.
    d.Servicos = TodosOsServicosABRASFv2();
    d.GeralExtra = u"NameSpaceServico=http://ws.modernizacaopublica.example/\n"_s;
    d.AssinarRpsSubstituicao = false;
    return d.Texto();
}

// Adds a translated list to the reply and leaves the original Erro elements in place.
QString TVIVoNFSeProviderModernizacaoPublica202::ListaDeErrosComoMensagens(const QString &retorno)
{
    // The name must be followed by a space or the end of the tag, so ErroID and ErroMensagem are
    // not taken for an Erro. The prefix is optional, the capture stops at the first closing Erro,
    // and the dot option lets an item span several lines.
    static const QRegularExpression erro(u"<(?:[\\w.-]+:)?Erro(?:\\s[^>]*)?>(.*?)</(?:[\\w.-]+:)?Erro\\s*>"_s,
                                         QRegularExpression::DotMatchesEverythingOption);
    const auto campo = [](const QString &item, const QString &nome) {
        const QRegularExpression re(u"<(?:[\\w.-]+:)?"_s + nome + u"(?:\\s[^>]*)?>(.*?)</(?:[\\w.-]+:)?"_s + nome + u"\\s*>"_s,
                                    QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = re.match(item);
        // A missing field gives an empty string, so its target element is still written, but
        // empty.
        return m.hasMatch() ? m.captured(1) : QString();
    };
    QString mensagens;
    for (auto it = erro.globalMatch(retorno); it.hasNext();) {
        const QString item = it.next().captured(1);
        // An Erro with ErroID 12, ErroMensagem X and no ErroSolucao becomes a MensagemRetorno with
        // Codigo 12, Mensagem X and an empty Correcao.
        mensagens += u"<MensagemRetorno><Codigo>"_s + campo(item, u"ErroID"_s) + u"</Codigo><Mensagem>"_s
                     + campo(item, u"ErroMensagem"_s) + u"</Mensagem><Correcao>"_s + campo(item, u"ErroSolucao"_s)
                     + u"</Correcao></MensagemRetorno>"_s;
    }
    // Replies without an Erro, successful ones included, pass through untouched.
    if (mensagens.isEmpty())
        return retorno;
    // The list goes where the readers look for it, before the closing tag of the reply's root.
    const qsizetype fim = retorno.lastIndexOf(u"</"_s);
    // The last closing tag in the text is taken as the root's. Any match above already needs a
    // closing tag, so the negative case is only a guard.
    return fim < 0 ? retorno : retorno.left(fim) + u"<ListaMensagemRetorno>"_s + mensagens + u"</ListaMensagemRetorno>"_s + retorno.mid(fim);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderModernizacaoPublica202::CriarTransporte()
{
    using T = TransporteSoapDaCidade;
    return TransporteDoServico(
        false,
        [](const ChamadaNFSe &c, const QString &ns) {
            // Both parts are escaped because they travel as text inside their elements, not as
            // nested XML.
            return T::OperacaoNoPrefixo(u"def"_s, c.Operacao,
                                        u"<Nfsecabecmsg>"_s + T::ComoTexto(c.Cabecalho) + u"</Nfsecabecmsg><Nfsedadosmsg>"_s
                                            + T::ComoTexto(c.Mensagem) + u"</Nfsedadosmsg>"_s,
                                        ns, {});
        },
        [](const QString &corpo, const ChamadaNFSe &c) {
            // For GerarNfse the content is looked up under GerarNfseReturn. Entities have to be
            // decoded before the error search, whose patterns match real tags and would miss
            // escaped ones.
            const QString limpo = AplicarLimpeza({u"DecodificarEntidadesXml"_s, u"RemoverDeclaracaoXml"_s,
                                                  u"RemoverEspacosEntreTags"_s, u"NormalizarQuebrasDeLinha"_s},
                                                 T::ConteudoPeloCaminho(corpo, {c.Operacao + u"Return"_s}));
            return ListaDeErrosComoMensagens(limpo);
        });
}

void TVIVoNFSeProviderModernizacaoPublica202::Registrar() { RegistrarMembroABRASFv2<TVIVoNFSeProviderModernizacaoPublica202>(u"TVIVoNFSeProviderModernizacaoPublica202"_s); }

TNFSeW_ModernizacaoPublica202::TNFSeW_ModernizacaoPublica202(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_ModernizacaoPublica202::Configuracao();
}

void TNFSeW_ModernizacaoPublica202::Configuracao() { TNFSeW_ABRASFv2::Configuracao(); }

bool TNFSeW_ModernizacaoPublica202::GerarXml()
{
    const bool ok = TNFSeW_ABRASFv2::GerarXml();
    // Runs after generation because it works on the finished tree, and leaves the base result as
    // it was.
    MarcarIdDoRps(Document().Root(), NFSe, Provider());
    return ok;
}

} // namespace vx::nfse
