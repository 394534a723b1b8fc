/*
 * Parses JSON note documents, raising on bad input, and recognises and refuses replies from a
 * city's test environment.
 */
#include "fiscal/nfse/providers/comum/DocumentoJson.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/ParametrosDoProvedor.h"
#include "fiscal/nfse/core/RespostasNFSe.h"

using namespace Qt::StringLiterals;

namespace vx::nfse {

QJsonDocument DocumentoJsonDaNota(const QString &texto)
{
    // Text of spaces alone counts as empty, so it gets this message and not a parser error.
    if (texto.trimmed().isEmpty())
        throw EVIVoNFSeException(u"Arquivo Json não carregado."_s);
    QJsonParseError erro;
    const QJsonDocument d = QJsonDocument::fromJson(texto.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError)
        throw EVIVoNFSeException(u"Documento JSON inválido: "_s + erro.errorString());
    return d;
}

// The match is case-sensitive and finds the phrase anywhere in the message.
bool DoAmbienteDeTeste(const QString &mensagem) { return mensagem.contains(u"AMBIENTE DE TESTE"_s); }

// Undoes any success and note number already set in the response, so a caller must run it after
// filling them.
void RecusarAmbienteDeTeste(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    r.Sucesso = false;
    r.NumeroNota.clear();
    r.DescSituacao = u"ATENÇÃO! AMBIENTE DE TESTE PARA VALIDAÇÃO DE INTEGRAÇÃO."_s;
    r.Erro(u"X999"_s, mensagem,
           u"ENTRAR EM CONTATO COM A PREFEITURA PARA PEDIR A MUDANÇA PARA AMBIENTE EM PRODUÇÃO DO CNPJ DO EMISSOR"_s);
}

} // namespace vx::nfse
