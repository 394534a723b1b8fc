/*
 * Lets the ABRASF 1.0 base class write two queries, then patches the finished text: ComIdNaRaiz
 * puts an Id into the root tag, the batch number for one query and the issuer's CNPJ for the
 * other.
 */
#include "fiscal/nfse/providers/ISSSJP/ProvedorISSSJP.h"

#include "core/util/TextFold.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;

void TVIVoNFSeProviderISSSJP::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderISSSJP>(u"TVIVoNFSeProviderISSSJP"_s);
}

QString TVIVoNFSeProviderISSSJP::ComIdNaRaiz(const QString &mensagem, const QString &valor)
{
    // The root's name: the first tag that is no declaration.
    static const QRegularExpression raiz(u"<([A-Za-z_][\\w.:-]*)"_s);
    // "<?xml" does not match, since "?" is no name character. With the value 15, "<p:Consulta
    // xmlns=..." becomes "<p:Consulta Id="15" xmlns=...".
    const auto m = raiz.match(mensagem);
    if (!m.hasMatch())
        return mensagem;
    QString s = mensagem;
    return s.insert(m.capturedEnd(), u" Id=\""_s + valor.toHtmlEscaped() + u'"');
}

void TVIVoNFSeProviderISSSJP::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    if (r.NumeroLote.trimmed().isEmpty()) {
        r.Erro(u"X111"_s, u"Número do Lote não informado: o ISSSJP identifica a consulta pelo número do lote."_s);
        return;
    }
    TVIVoNFSeProviderABRASFv1::PrepararConsultaLoteRps(r);
    // Patched only when the base recorded no error, because only then is there a finished message
    // to name.
    if (r.Erros.isEmpty())
        r.ArquivoEnvio = ComIdNaRaiz(r.ArquivoEnvio, r.NumeroLote.trimmed());
}

void TVIVoNFSeProviderISSSJP::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    TVIVoNFSeProviderABRASFv1::PrepararConsultaNFSe(r);
    if (r.Erros.isEmpty())
        r.ArquivoEnvio =
            ComIdNaRaiz(r.ArquivoEnvio, vx::TextFold::digitsOnly(Configuracoes().Geral().Emitente.CNPJ));
}

} // namespace vx::nfse
