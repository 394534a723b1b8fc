#include "core/net/NetSettings.h"

#include <QSettings>

#include <iterator>

namespace vx {

namespace {
const NetSettings::Declaration Declarations[] = {
    {NetSettings::SiteDeVerificacao, "Rede/SiteDeVerificacao", "VENDRIX_ONLINE_CHECK_URL", "https://www.google.com/"},
    {NetSettings::ServidorDeImagens, "Rede/ServidorDeImagens", "VENDRIX_IMAGE_SERVER", ""},
    {NetSettings::ServidorDaPlataforma, "Plataforma/Servidor", "VENDRIX_PLATFORM_SERVER", ""},
    {NetSettings::UsuarioDaPlataforma, "Plataforma/Usuario", "VENDRIX_PLATFORM_USER", ""},
    {NetSettings::ServicoDeCep, "Rede/ServicoDeCep", "VENDRIX_CEP_SERVICE", "https://viacep.com.br/ws/"},
    {NetSettings::ServicoDeCnpj, "Rede/ServicoDeCnpj", "VENDRIX_CNPJ_SERVICE", "https://receitaws.com.br/v1/cnpj/"},
};
static_assert(std::size(Declarations) == NetSettings::ServicoDeCnpj + 1);
} // namespace

const NetSettings::Declaration &NetSettings::declaration(Key key)
{
    return Declarations[key];
}

QString NetSettings::value(Key key)
{
    const Declaration &d = declaration(key);
    if (qEnvironmentVariableIsSet(d.environment))
        return qEnvironmentVariable(d.environment).trimmed();
    QSettings s(QStringLiteral("Vendrix"), QStringLiteral("Vendrix"));
    return s.value(QString::fromLatin1(d.settingsKey), QString::fromLatin1(d.fallback)).toString().trimmed();
}

void NetSettings::setValue(Key key, const QString &value)
{
    QSettings s(QStringLiteral("Vendrix"), QStringLiteral("Vendrix"));
    s.setValue(QString::fromLatin1(declaration(key).settingsKey), value);
}

} // namespace vx
