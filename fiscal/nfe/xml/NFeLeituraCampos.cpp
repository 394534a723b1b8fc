/*
 * Reads single fields of a document as typed values and keeps a list of those it could not take as
 * written. The typed readers get their text from texto, which finds the child through filho in
 * NamespaceDocumento, so that member has to be set before the first read. A bad value goes to
 * registrar with its path and message: in lenient mode it is listed and the field gets its empty
 * value, in strict mode the exception leaves the reader at once. Callers start a new document with
 * Limpar, or problems of the previous one stay listed.
 */
#include "fiscal/nfe/xml/NFeLeituraCampos.h"

#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfe/codes/NFeErrors.h"

#include <QRegularExpression>

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

using Tipo = TNFeProblemaLeitura::Tipo;

// Works from the parent, so it can also name a child that is missing. For tag vProd under the prod
// of the second det it gives "infNFe/det[2]/prod/vProd".
QString onde(const TVIVoXmlNode *pai, const QString &tag)
{
    const QString base = TNFeLeituraCampos::caminho(pai);
    return base.isEmpty() ? tag : base + u'/' + tag;
}

bool soDigitos(QStringView s)
{
    if (s.isEmpty())
        return false;
    // Compares with the ASCII digits only, so digits of other scripts, which QChar::isDigit would
    // accept, are refused. Empty text is refused too.
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

const TVIVoXmlNode *TNFeLeituraCampos::filho(const TVIVoXmlNode *pai, const QString &tag) const
{
    return pai ? pai->Childrens().FindNs(tag, NamespaceDocumento) : nullptr;
}

std::vector<TVIVoXmlNode *> TNFeLeituraCampos::filhos(const TVIVoXmlNode *pai, const QString &tag) const
{
    return pai ? pai->Childrens().FindAllNs(tag, NamespaceDocumento) : std::vector<TVIVoXmlNode *>{};
}

QString TNFeLeituraCampos::cnpjCpf(const TVIVoXmlNode *pai)
{
    QString tag = u"CNPJ"_s;
    QString t = texto(pai, tag);
    // The CPF is looked at only when CNPJ is missing or blank. A CNPJ with a wrong length is
    // reported as such and isn't replaced by a CPF standing next to it.
    if (t.isEmpty()) {
        tag = u"CPF"_s;
        t = texto(pai, tag);
    }
    if (t.isEmpty())
        return {};
    const qsizetype size = tag == u"CNPJ" ? 14 : 11;
    if (t.size() == size && soDigitos(t))
        return t;
    const QString where = onde(pai, tag);
    registrar(Tipo::NumeroInvalido, where, t,
              u"%1: %2 deve ter %3 dígitos, tem \"%4\"; lido como vazio"_s.arg(where, tag).arg(size).arg(t));
    return {};
}

QString TNFeLeituraCampos::caminho(const TVIVoXmlNode *no)
{
    QStringList parts;
    // Climbs from the node to the document element and prepends each name, stopping below NFe or
    // nfeProc. Paths therefore begin at infNFe whether or not the note is wrapped. An element with
    // nItem gets its number, as in "det[2]", to tell repeated items apart.
    for (const TVIVoXmlNode *n = no; n && n->NodeType() == TVIVoXmlNodeType::ntElement; n = n->Parent()) {
        QString name = n->LocalName();
        if (name == u"NFe" || name == u"nfeProc")
            break;
        if (n->HasAttribute(u"nItem"_s))
            name += u"[%1]"_s.arg(n->Attribute(u"nItem"_s));
        parts.prepend(name);
    }
    return parts.join(u'/');
}

QString TNFeLeituraCampos::ProblemasTexto() const
{
    QString out;
    for (const auto &p : m_problemas)
        out += p.mensagem + u"\r\n"_s;
    return out;
}

void TNFeLeituraCampos::registrar(Tipo tipo, const QString &caminhoCampo, const QString &valor,
                                  const QString &mensagem)
{
    // Nothing is added to the list in strict mode. The fallback values that callers return after
    // this call are reached only in lenient mode.
    if (Estrito)
        throw EVIVoNFeException(mensagem);
    m_problemas.append({tipo, caminhoCampo, valor, mensagem});
}

QString TNFeLeituraCampos::texto(const TVIVoXmlNode *pai, const QString &tag) const
{
    const TVIVoXmlNode *n = filho(pai, tag);
    return n ? n->Content().trimmed() : QString();
}

qint64 TNFeLeituraCampos::inteiro64(const TVIVoXmlNode *pai, const QString &tag)
{
    const QString t = texto(pai, tag);
    if (t.isEmpty())
        return 0;
    // Up to 18 digits always fit in 64 bits, so the conversion needs no check. The largest value,
    // 9223372036854775807, has 19 digits, so longer texts go on to the checked conversion below.
    if (soDigitos(t) && t.size() < 19)
        return t.toLongLong();
    const QString where = onde(pai, tag);
    // "-5" is a signed number and is reported as one. A lone "-" has no digits after the sign and
    // falls through to the invalid number below.
    if ((t.front() == u'-' || t.front() == u'+') && soDigitos(QStringView(t).mid(1))) {
        registrar(Tipo::NumeroNegativo, where, t,
                  u"%1: número com sinal \"%2\" onde o leiaute não admite sinal; lido como 0"_s.arg(where, t));
        return 0;
    }
    if (!soDigitos(t)) {
        registrar(Tipo::NumeroInvalido, where, t,
                  u"%1: número inválido \"%2\"; lido como 0"_s.arg(where, t));
        return 0;
    }
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok) {
        registrar(Tipo::NumeroForaDoLimite, where, t, u"%1: número grande demais \"%2\"; lido como 0"_s.arg(where, t));
        return 0;
    }
    return v;
}

int TNFeLeituraCampos::inteiro(const TVIVoXmlNode *pai, const QString &tag)
{
    const qint64 v = inteiro64(pai, tag);
    // inteiro64 gives no negative values, so only the upper bound is tested. "3000000000" passes
    // there but exceeds 2147483647, so it is reported and read as 0.
    if (v > std::numeric_limits<int>::max()) {
        const QString where = onde(pai, tag);
        registrar(Tipo::NumeroForaDoLimite, where, texto(pai, tag),
                  u"%1: número grande demais \"%2\"; lido como 0"_s.arg(where, texto(pai, tag)));
        return 0;
    }
    return int(v);
}

Decimal TNFeLeituraCampos::decimal(const TVIVoXmlNode *pai, const QString &tag, bool comSinal)
{
    const QString t = texto(pai, tag);
    if (t.isEmpty())
        return {};
    const QString normal = NormalizarNumeroDecimal(t);
    const auto d = normal.isEmpty() ? std::nullopt : Decimal::parse(normal);
    // Where the field sits is worked out only for a problem: a good value,
    // nearly every one, makes no path.
    if (!d) {
        const QString where = onde(pai, tag);
        registrar(Tipo::NumeroInvalido, where, t, u"%1: número inválido \"%2\"; lido como 0"_s.arg(where, t));
        return {};
    }
    // The sign is looked for in the text as written and after parsing, so "+5" is caught as well,
    // and "-x" has already been reported as invalid. With comSinal, "-1,50" passes and gives
    // -1.50.
    if (!comSinal && (t.front() == u'-' || t.front() == u'+')) {
        const QString where = onde(pai, tag);
        registrar(Tipo::NumeroNegativo, where, t,
                  u"%1: número com sinal \"%2\" onde o leiaute não admite sinal; lido como 0"_s.arg(where, t));
        return {};
    }
    return *d;
}

QDateTime TNFeLeituraCampos::data(const TVIVoXmlNode *pai, const QString &tag) const
{
    const QString t = texto(pai, tag);
    if (t.isEmpty() || t.startsWith(u"0000"))
        return {};
    return StringToDateTimeFiscalComOffset(t);
}

QDateTime TNFeLeituraCampos::hora(const TVIVoXmlNode *pai, const QString &tag) const
{
    const TVIVoXmlNode *n = filho(pai, tag);
    if (!n || n->Content().trimmed().isEmpty())
        return {};
    return ObterConteudoDaTag(n, TVIVoTipoCampo::tcHor).toDateTime();
}

void TNFeLeituraCampos::verificarCodigo(bool ok, const TVIVoXmlNode *pai, const QString &tag, const QString &t,
                                        const char *tipo, bool obrigatorio)
{
    // Emptiness is tested before ok: a missing optional code is no problem even if the converter
    // refuses the empty text.
    if (t.isEmpty()) {
        if (obrigatorio) {
            const QString where = onde(pai, tag);
            registrar(Tipo::CampoObrigatorio, where, t,
                      u"%1: código obrigatório não informado (%2)"_s.arg(where, QString::fromLatin1(tipo)));
        }
        return;
    }
    if (!ok)
        codigoDesconhecido(pai, tag, t, tipo);
}

void TNFeLeituraCampos::codigoDesconhecido(const TVIVoXmlNode *pai, const QString &tag, const QString &t,
                                           const char *tipo)
{
    const QString where = onde(pai, tag);
    registrar(Tipo::CodigoDesconhecido, where, t,
              u"%1: código desconhecido \"%2\" (%3)"_s.arg(where, t, QString::fromLatin1(tipo)));
}

} // namespace vx::nfe
