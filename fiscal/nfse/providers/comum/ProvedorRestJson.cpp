#include "fiscal/nfse/providers/comum/ProvedorRestJson.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace vx::nfse {

void TProvedorRestJson::Pedir(const QByteArray &metodo, const QString &caminho)
{
    m_metodo = metodo;
    m_caminho = caminho;
}

std::unique_ptr<ITransporteNFSe> TProvedorRestJson::TransporteJson(TransporteRestDaCidade::Forma forma)
{
    forma.contentType = QByteArrayLiteral("application/json");
    forma.cabecalhos = {{QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")}};
    forma.resposta = [](const QString &r) { return TratarRetornoJson(r); };
    return std::make_unique<TransporteRestDaCidade>(m_ssl, m_caminho, m_metodo,
                                                    Configuracoes().Geral().Emitente.WSChaveAutoriz(), std::move(forma));
}

namespace {
// A number of the query string, without the blanks typed around it.
QString naConsulta(const QString &numero) { return QString::fromLatin1(QUrl::toPercentEncoding(numero.trimmed())); }
} // namespace

void TProvedorRestJson::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    if (r.NumeroRps.trimmed().isEmpty()) {
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
        return;
    }
    r.ArquivoEnvio = u"?NumeroRps="_s + naConsulta(r.NumeroRps);
    Pedir("GET", r.ArquivoEnvio);
}

void TProvedorRestJson::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r)
{
    if (r.InfConsultaNFSe.NumeroIniNFSe.trimmed().isEmpty()) {
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
        return;
    }
    r.Metodo = TMetodo::tmConsultarNFSe;
    r.ArquivoEnvio = u"?NumeroNfse="_s + naConsulta(r.InfConsultaNFSe.NumeroIniNFSe);
    Pedir("GET", r.ArquivoEnvio);
}

} // namespace vx::nfse
