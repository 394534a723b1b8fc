/*
 * Wraps a provider's signing and schema checking of a request, working on the ArquivoEnvio text
 * held in the response. The signing helpers run a callable from the caller and turn a
 * std::exception into error X801 on the response. The validation helpers choose by message name
 * whether the check sees the request with or without its root signature. Settings or text changed
 * for a step are put back by a local guard's destructor, so they return even when the callable
 * throws.
 */
#include "fiscal/nfse/providers/comum/AssinaturaDoPedido.h"

#include "fiscal/dfe/TextoXml.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/core/RespostasNFSe.h"

#include <QRegularExpression>
#include <QStringList>

namespace vx::nfse {

using namespace Qt::StringLiterals;

void AssinarPedidoInteiro(TVIVoNFSeXProvider &provedor, TNFSeWebserviceResponse &r, const QString &elemento,
                          const QString &inf, const AssinarComOProvedor &assinar)
{
    if (r.ArquivoEnvio.isEmpty() || !r.Erros.isEmpty())
        return;
    struct Restaurar
    {
        TConfigAssinar &a;
        bool antes;
        ~Restaurar() { a.IncluirURI = antes; }
    } restaurar{provedor.ConfigAssinar, provedor.ConfigAssinar.IncluirURI};
    provedor.ConfigAssinar.IncluirURI = false;
    try {
        // If signing throws, the assignment never happens and ArquivoEnvio keeps the unsigned
        // request beside the X801 error.
        r.ArquivoEnvio = assinar(r.ArquivoEnvio, elemento, inf);
    } catch (const std::exception &e) {
        r.Erro(u"X801"_s, u"Erro ao Assinar: "_s + vx::dfe::MensagemDaExcecao(e));
    }
}

bool AssinarNaResposta(TNFSeWebserviceResponse &r, QString &destino, const std::function<QString()> &assinar)
{
    try {
        destino = assinar();
        return true;
    } catch (const std::exception &e) {
        r.Erro(u"X801"_s, u"Erro ao Assinar: "_s + vx::dfe::MensagemDaExcecao(e));
        return false;
    }
}

void ValidarSemAssinaturaDoPedido(TNFSeWebserviceResponse &r, const std::function<void()> &validar)
{
    const QString assinado = r.ArquivoEnvio;
    // The signature of a request signed whole is the root's last child.
    static const QRegularExpression assinatura(u"<(?:[\\w.-]+:)?Signature[ >](?:(?!<(?:[\\w.-]+:)?Signature[ >]).)*</(?:[\\w.-]+:)?Signature>(\\s*</[^>]+>\\s*)$"_s,
                                               QRegularExpression::DotMatchesEverythingOption);
    // Only a signature followed by a single closing tag matches:
    // <A><B/><Signature>...</Signature></A> becomes <A><B/></A>, while one nested inside B stays.
    // The [ >] after the name keeps SignatureValue from counting as an opening.
    r.ArquivoEnvio.replace(assinatura, u"\\1"_s);
    // Declared after assinado, so it is destroyed first and its reference is still valid when it
    // restores the text.
    struct Restaurar
    {
        TNFSeWebserviceResponse &r;
        const QString &assinado;
        ~Restaurar() { r.ArquivoEnvio = assinado; }
    } restaurar{r, assinado};
    validar();
}

void ValidarConsultaRpsSemAssinatura(TNFSeWebserviceResponse &r, const QString &mensagem,
                                     const std::function<void()> &validar)
{
    if (mensagem == u"ConsultarNFSeRps"_s)
        ValidarSemAssinaturaDoPedido(r, validar);
    else
        validar();
}

void ValidarConsultaSemAssinatura(TNFSeWebserviceResponse &r, const QString &mensagem,
                                  const std::function<void()> &validar)
{
    static const QStringList consultas{u"ConsultarLote"_s, u"ConsultarNFSeRps"_s, u"ConsultarNFSePorFaixa"_s,
                                       u"ConsultarNFSeServicoPrestado"_s, u"ConsultarNFSeServicoTomado"_s};
    // The match is exact and case-sensitive; an unlisted name is validated with its signature in
    // place.
    if (consultas.contains(mensagem))
        ValidarSemAssinaturaDoPedido(r, validar);
    else
        validar();
}

} // namespace vx::nfse
