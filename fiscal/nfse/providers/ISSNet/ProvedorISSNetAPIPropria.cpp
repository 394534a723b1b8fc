/*
 * Wraps the signed DPS in the batch element that ISSNet's own service receives, on top of the
 * shared base for sending DPS by SOAP. When the text holds no DPS, CorpoDoPedido reports it
 * through its error argument and returns an empty body.
 */
#include "fiscal/nfse/providers/ISSNet/ProvedorISSNetAPIPropria.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;

TVIVoNFSeProviderISSNetAPIPropria::TVIVoNFSeProviderISSNetAPIPropria(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl,
                                                                     const vx::IniFile &d)
    : TVIVoNFSeProviderDpsPorSoap(c, ssl, d, u"Id"_s)
{
}

void TVIVoNFSeProviderISSNetAPIPropria::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderISSNetAPIPropria>(u"TVIVoNFSeProviderISSNetAPIPropria"_s);
}

QString TVIVoNFSeProviderISSNetAPIPropria::CorpoDoPedido(const QString &dps, QString &erro) const
{
    static const QRegularExpression declaracao(u"<\\?xml[^>]*\\?>"_s);
    QString texto = dps;
    texto.remove(declaracao);
    // This is a search in the text, not a parse: it accepts the element without a prefix or with
    // one, such as "ns:DPS".
    if (!texto.contains(u"<DPS"_s) && !texto.contains(u":DPS"_s)) {
        erro = u"DPS não encontrada no pedido: o sistema ISSNet recebe os elementos DPS assinados."_s;
        return {};
    }
    return u"<EnviarLoteDpsEnvio>"_s + texto.trimmed() + u"</EnviarLoteDpsEnvio>"_s;
}

} // namespace vx::nfse
