#include "fiscal/nfse/providers/Siat/ProvedorSiat.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vx::nfse {

TVIVoNFSeProviderSiat::TVIVoNFSeProviderSiat(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TVIVoNFSeProviderISSDSF(c, ssl, DefinicaoOuPadrao(d, DefinicaoPadrao()))
{
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteAssincrono;
}

QString TVIVoNFSeProviderSiat::DefinicaoPadrao()
{
    // ISSDSF's definition without the operations Siat does not offer: the
    // synchronous and test sends, the RPS query and the last RPS number.
    QString texto = TVIVoNFSeProviderISSDSF::DefinicaoPadrao();
    for (const QString &secao : {u"RecepcionarSincrono"_s, u"TesteEnvio"_s, u"ConsultarNFSeRps"_s, u"ConsultarSeqRps"_s}) {
        const QRegularExpression bloco(u"\\["_s + secao + u"\\]\\n(?:[^\\[][^\\n]*\\n)*"_s);
        texto.remove(bloco);
    }
    texto.replace(u"Servicos=EnviarLoteAssincrono,EnviarLoteSincrono,ConsultarLote,ConsultarRps,ConsultarNfse,ConsultarSeqRps,"
                  u"CancelarNfse,TestarEnvio"_s,
                  u"Servicos=EnviarLoteAssincrono,ConsultarLote,ConsultarNfse,CancelarNfse"_s);
    return texto;
}

void TVIVoNFSeProviderSiat::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderSiat>(u"TVIVoNFSeProviderSiat"_s);
}

QString TVIVoNFSeProviderSiat::MensagemNoEnvelope(const QString &mensagem) const
{
    // Escaped whole, "&" included: after the server reads the text once, the
    // message is the one written, an "&amp;" of a name still "&amp;".
    return EscaparValor(mensagem);
}

} // namespace vx::nfse
