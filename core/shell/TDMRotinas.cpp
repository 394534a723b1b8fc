#include "core/shell/TDMRotinas.h"

#include "core/net/HttpClient.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/net/NetSettings.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vx::shell {

namespace {

constexpr qint64 MaximoDaResposta = 1024 * 1024;

QString membro(const QJsonObject &o, const char *nome)
{
    const QJsonValue v = o.value(QLatin1String(nome));
    if (!v.isString())
        throw Error(u"A consulta de CNPJ não trouxe o campo \"%1\"."_s.arg(QLatin1String(nome)));
    return v.toString();
}

} // namespace

std::shared_ptr<TDMRotinas> DMRotinas(IContextoDoMenu &contexto)
{
    if (std::shared_ptr<TDMRotinas> lent = contexto.Telas().servico<TDMRotinas>(contexto))
        return lent;
    return std::make_shared<TDMRotinas>();
}

TDMRotinas::TDMRotinas() : TDMRotinas(NetSettings::value(NetSettings::ServicoDeCnpj)) {}

TDMRotinas::TDMRotinas(const QString &enderecoDoServico, const QString &caAdicional)
    : m_servico(enderecoDoServico.trimmed()), m_ca(caAdicional)
{
}

void TDMRotinas::BuscaCNPJ(const QString &cnpj)
{
    QString codigo = cnpj;
    for (const char16_t c : {u' ', u'(', u')', u',', u'-', u'.', u'/'})
        codigo.remove(QChar(c));
    // Digits, or the letters of the alphanumeric CNPJ: nothing else reaches
    // the address.
    static const QRegularExpression valido(u"^[0-9A-Za-z]{14}$"_s);
    if (!valido.match(codigo).hasMatch())
        throw Error(u"CNPJ inválido para a consulta: %1"_s.arg(cnpj));
    if (m_servico.isEmpty())
        throw Error(u"O endereço do serviço de consulta de CNPJ não está configurado."_s);

    HttpRequest r;
    r.url = m_servico + codigo.toUpper();
    r.setHeader("Accept", "application/json");
    r.caFile = m_ca;
    r.timeoutMs = tempoLimiteMs;
    r.maxBodyBytes = MaximoDaResposta;
    const HttpResponse resposta = HttpClient::perform(r);
    if (!resposta.completed)
        throw Error(resposta.error);
    if (resposta.status != 200)
        throw Error(u"A consulta de CNPJ falhou: o serviço respondeu %1."_s.arg(resposta.status));
    if (resposta.body.trimmed().isEmpty())
        return;
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(resposta.body, &erro);
    if (erro.error != QJsonParseError::NoError)
        return;
    if (!doc.isObject())
        throw Error(u"A consulta de CNPJ devolveu uma resposta que não é um objeto."_s);
    const QJsonObject o = doc.object();
    if (o.isEmpty())
        return;

    Pessoa.razao = membro(o, "nome").trimmed().left(60);
    Pessoa.fantasia = membro(o, "fantasia").trimmed().left(60);
    Pessoa.logradouro = membro(o, "logradouro").trimmed().left(60);
    Pessoa.numero = membro(o, "numero");
    Pessoa.bairro = membro(o, "bairro").trimmed().left(30);
    Pessoa.municipio = membro(o, "municipio").trimmed().left(30);
    Pessoa.uf = membro(o, "uf").left(2);
    Pessoa.cep = TiraPontuacao(membro(o, "cep").left(10));
    Pessoa.email = membro(o, "email").trimmed().left(40);
    Pessoa.complemento = membro(o, "complemento").trimmed().left(60);
    const QString telefone = membro(o, "telefone");
    Pessoa.ddd = telefone.left(4).remove(u'(').remove(u')').left(2);
    Pessoa.telefone = TiraPontuacao(telefone.mid(4).trimmed()).left(9);
}

void TDMRotinas::GetJsonArrayPublico(const QString &url, QString &resultado)
{
    if (!url.trimmed().startsWith(u"https://"_s, Qt::CaseInsensitive))
        return;
    HttpRequest r;
    r.url = url.trimmed();
    r.setHeader("Accept", "application/json");
    r.caFile = m_ca;
    r.timeoutMs = tempoLimiteMs;
    r.maxBodyBytes = MaximoDaResposta;
    const HttpResponse resposta = HttpClient::perform(r);
    if (resposta.completed && resposta.status == 200)
        resultado = QString::fromUtf8(resposta.body);
}

} // namespace vx::shell
