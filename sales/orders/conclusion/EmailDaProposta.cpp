#include "sales/orders/conclusion/EmailDaProposta.h"

#include "core/dm/TDM.h"
#include "core/shell/ConfiguracaoFiscal.h"

namespace vx::sales::pedidos {

using namespace Qt::StringLiterals;

QStringList EmailDaProposta::Corpo(const QString &nomeDoCliente, const QString &numero, const QString &fantasia,
                                   const QString &site)
{
    QString convite = u"Faça como nós da "_s + fantasia.trimmed() + u", "_s;
    convite += site.isEmpty() ? u"conheça o sistema Vendrix."_s : u"visite "_s + site + u" e conheça o sistema Vendrix."_s;
    return {u"Olá,"_s,
            u" "_s + nomeDoCliente.trimmed() + u"."_s,
            QString(),
            u"Seguem, em anexo, os arquivos"_s,
            u"de sua Proposta Nº.:"_s + numero + u". "_s,
            u"Agradecemos por sua preferência, obrigado! "_s,
            u" "_s,
            u"Esta proposta foi emitida pelo sistema Vendrix."_s,
            convite,
            u"Peça o Vendrix para a sua empresa também."_s,
            QString()};
}

void EmailDaProposta::Enviar(TDM &dm, const QString &para, const QString &nomeDoCliente, const QString &numero,
                             const QString &fantasia, const QString &anexo, const QString &copia)
{
    dm.EnviarEmail(para, Assunto(numero), Corpo(nomeDoCliente, numero, fantasia, shell::ConfiguracaoFiscal::SiteDoFabricante()),
                   {anexo}, {copia.trimmed()}, Remetente(fantasia, numero));
}

} // namespace vx::sales::pedidos
