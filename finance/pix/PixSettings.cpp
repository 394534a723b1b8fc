/*
 * Looks up the PIX addresses by key in one static table built on the first call; each entry
 * carries its group, key, label and environment variable name, and the entry's text() supplies the
 * value.
 */
#include "finance/pix/PixSettings.h"

using namespace Qt::StringLiterals;

namespace vx::pix {

const QList<Setting> &PixSettings::declarations()
{
    // Entries must stand in the order of Key, because the enum value is used as the index.
    static const QList<Setting> list{
        {.group = u"PIX/GerenciaNet"_s, .key = u"ServidorProducao"_s, .fallback = u"https://pix.api.efipay.com.br"_s,
         .label = u"Servidor PIX GerenciaNet (produção)"_s, .environment = "VENDRIX_PIX_GERENCIANET_PRODUCAO"},
        {.group = u"PIX/GerenciaNet"_s, .key = u"ServidorHomologacao"_s,
         .fallback = u"https://pix-h.api.efipay.com.br"_s, .label = u"Servidor PIX GerenciaNet (homologação)"_s,
         .environment = "VENDRIX_PIX_GERENCIANET_HOMOLOGACAO"},
        {.group = u"PIX/GatewayDigital"_s, .key = u"Servidor"_s, .label = u"Servidor do gateway do banco digital"_s,
         .environment = "VENDRIX_PIX_GATEWAY"},
    };
    Q_ASSERT(list.size() == GatewayDigital + 1);
    return list;
}

const Setting &PixSettings::declaration(Key key)
{
    return declarations()[key];
}

QString PixSettings::value(Key key)
{
    return declaration(key).text();
}

} // namespace vx::pix
