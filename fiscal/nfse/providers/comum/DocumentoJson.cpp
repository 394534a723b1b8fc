#include "fiscal/nfse/providers/comum/DocumentoJson.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/ParametrosDoProvedor.h"

using namespace Qt::StringLiterals;

namespace vx::nfse {

QJsonDocument DocumentoJsonDaNota(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        throw EVIVoNFSeException(u"Arquivo Json não carregado."_s);
    QJsonParseError erro;
    const QJsonDocument d = QJsonDocument::fromJson(texto.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError)
        throw EVIVoNFSeException(u"Documento JSON inválido: "_s + erro.errorString());
    return d;
}

void ConfigurarRestJsonUnitario(TConfigGeral &geral)
{
    geral.UseCertificateHTTP = false;
    geral.ModoEnvio = TmodoEnvio::meUnitario;
    geral.ConsultaNFSe = false;
}

} // namespace vx::nfse
