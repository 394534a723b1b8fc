/*
 * Reads fields by tag name from the XML text in Arquivo, which is parsed at the first read and
 * again when it has changed. rExtrai selects a group, which becomes the scope of rCampo and
 * rAtributo; with none selected they search the whole document. GroupStore and GroupRestore save a
 * selection and return to it. The selections are bare pointers into m_doc, so a new parse discards
 * them.
 */
#include "fiscal/dfe/xml/Leitor.h"

#include "fiscal/dfe/xml/TextoDoArquivo.h"

#include "fiscal/dfe/Decimal.h"
#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/xml/XmlDocument.h"


namespace vx::dfe {

using namespace Qt::StringLiterals;

namespace {

// Lists an element and its descendants in document order. Item numbers in rExtrai and the stop tag
// in rCampo depend on that order.
void preorder(const TVIVoXmlNode *n, std::vector<const TVIVoXmlNode *> &out)
{
    if (n->NodeType() != TVIVoXmlNodeType::ntElement)
        return;
    out.push_back(n);
    for (const auto &c : n->Childrens())
        preorder(c.get(), out);
}

// Positions count from 1. A part that is missing or not a number raises, while posLenient reads it
// as 0, which allows times without seconds.
int pos(const QString &s, int from, int len)
{
    bool ok = false;
    const int v = s.mid(from - 1, len).toInt(&ok);
    if (!ok)
        throw EVIVoException(u"'%1' não é uma data ou hora válida"_s.arg(s));
    return v;
}

int posLenient(const QString &s, int from, int len)
{
    bool ok = false;
    const int v = s.mid(from - 1, len).toInt(&ok);
    return ok ? v : 0;
}

QDateTime makeDateTime(int y, int m, int d, int h, int mi, int s, const QString &text)
{
    const QDate date(y, m, d);
    const QTime time(h, mi, s);
    if (!date.isValid() || !time.isValid())
        throw EVIVoException(u"'%1' não é uma data ou hora válida"_s.arg(text));
    return QDateTime(date, time);
}

// Stands for an absent date. Bare times are placed on this same day, so a time of 00:00:00 equals
// an absent one.
const QDateTime kZero(QDate(1899, 12, 30), QTime(0, 0));

} // namespace

TLeitor::TLeitor() = default;
TLeitor::~TLeitor() = default;

bool TLeitor::CarregarArquivo(const QString &caminhoArquivo)
{
    Arquivo = LerTextoDoArquivo(caminhoArquivo);
    return true;
}

bool TLeitor::CarregarArquivoTexto(const QString &texto)
{
    Arquivo = texto;
    return true;
}

bool TLeitor::ensureParsed()
{
    // Arquivo can be assigned directly, so the text itself is compared to notice a change. A text
    // that failed is not parsed again.
    if (m_doc && m_parsedText == Arquivo)
        return m_doc->Root() != nullptr;
    m_doc = std::make_unique<TVIVoXmlDocument>();
    m_parsedText = Arquivo;
    // These point into the document just replaced and would dangle.
    m_nivel.fill(nullptr);
    m_grupo = nullptr;
    m_groups.clear();
    m_erro.clear();
    try {
        m_doc->LoadFromXml(Arquivo);
    } catch (const EVIVoXmlException &e) {
        m_erro = e.message();
        return false;
    }
    return true;
}

const TVIVoXmlNode *TLeitor::scope() const
{
    if (m_grupo)
        return m_grupo;
    // A Grupo text with no node behind it, such as one left from an earlier Arquivo, gives no
    // scope, and fields then read as empty.
    return Grupo.isEmpty() || Grupo == Arquivo ? (m_doc ? m_doc->Root() : nullptr) : nullptr;
}

QString TLeitor::rExtrai(int nivel, const QString &tagInicio, const QString &tagFim, int item)
{
    Q_UNUSED(tagFim);
    // Cleared before the search, so after a failed extraction rCampo reads from the whole
    // document. Callers must check for an empty result before reading fields.
    Grupo.clear();
    m_grupo = nullptr;
    if (nivel < 1 || nivel > 10 || !ensureParsed())
        return {};
    // Level 1 searches from the root and level n from the group last found at n - 1, so outer
    // levels must be extracted first.
    const TVIVoXmlNode *base = nivel == 1 ? m_doc->Root() : m_nivel[std::size_t(nivel - 1)];
    if (!base)
        return {};
    std::vector<const TVIVoXmlNode *> all;
    preorder(base, all);
    const QString name = tagInicio.trimmed();
    int seen = 0;
    for (const TVIVoXmlNode *n : all) {
        // Matches count at any depth, starting from 1, and case matters here, unlike in rCampo.
        if (n->LocalName() == name && ++seen == item) {
            m_grupo = n;
            m_nivel[std::size_t(nivel)] = n;
            Grupo = n->OuterXml();
            return Grupo;
        }
    }
    return {};
}

QVariant TLeitor::rCampo(TVIVoTipoCampo tipo, const QString &tag, const QString &tagParada)
{
    QString text;
    const TVIVoXmlNode *field = nullptr;
    if (ensureParsed()) {
        if (const TVIVoXmlNode *s = scope()) {
            std::vector<const TVIVoXmlNode *> all;
            preorder(s, all);
            const QString u = tag.trimmed();
            const QString stop = tagParada.trimmed();
            qsizetype fieldAt = -1, stopAt = -1;
            for (qsizetype i = 0; i < qsizetype(all.size()); ++i) {
                if (fieldAt < 0 && all[std::size_t(i)]->LocalName().compare(u, Qt::CaseInsensitive) == 0)
                    fieldAt = i;
                if (!stop.isEmpty() && stopAt < 0 &&
                    all[std::size_t(i)]->LocalName().compare(stop, Qt::CaseInsensitive) == 0)
                    stopAt = i;
            }
            // A field that comes after the stop tag counts as absent. With emit, xNome, dest, CNPJ
            // in that order and dest as the stop, CNPJ is at 3 and dest at 2, so the result is
            // empty instead of the number of another party.
            if (fieldAt >= 0 && !(stopAt >= 0 && stopAt < fieldAt))
                field = all[std::size_t(fieldAt)];
        }
    }
    if (field)
        text = (tipo == TVIVoTipoCampo::tcEsp ? field->InnerXml() : field->Content()).trimmed();
    using T = TVIVoTipoCampo;
    switch (tipo) {
    case T::tcStr:
    case T::tcEsp: return text;
    case T::tcInt:
    case T::tcInt64:
    case T::tcDe1:
    case T::tcDe2:
    case T::tcDe3:
    case T::tcDe4:
    case T::tcDe5:
    case T::tcDe6:
    case T::tcDe7:
    case T::tcDe8:
    case T::tcDe10: {
        // A one-element document lets ObterConteudoDaTag convert the number by its own rules, also
        // when the field was not found and text is empty.
        TVIVoXmlDocument tmp(u"x"_s);
        tmp.Root()->setText(text);
        tmp.Root()->FloatIsIntString = FloatIsIntString;
        return ObterConteudoDaTag(tmp.Root(), tipo);
    }
    case T::tcDat:
        if (text.isEmpty())
            return kZero;
        return makeDateTime(pos(text, 1, 4), pos(text, 6, 2), pos(text, 9, 2), 0, 0, 0, text);
    case T::tcDatHor:
        if (text.isEmpty())
            return kZero;
        // Without a slash the year comes first, as in "2024-05-10T08:30:00-03:00". The offset is
        // not read: the result is 08:30:00.
        if (!text.contains(u'/'))
            return makeDateTime(pos(text, 1, 4), pos(text, 6, 2), pos(text, 9, 2), pos(text, 12, 2),
                                pos(text, 15, 2), posLenient(text, 18, 2), text);
        // Day first. With a T or blank after the date the hour starts at 12, as in "10/05/2024
        // 08:30"; without one it starts at 11.
        if (text.size() > 10 && (text[10] == u'T' || text[10] == u' '))
            return makeDateTime(pos(text, 7, 4), pos(text, 4, 2), pos(text, 1, 2), pos(text, 12, 2),
                                pos(text, 15, 2), posLenient(text, 18, 2), text);
        return makeDateTime(pos(text, 7, 4), pos(text, 4, 2), pos(text, 1, 2), pos(text, 11, 2), pos(text, 14, 2),
                            posLenient(text, 17, 2), text);
    case T::tcHor:
        if (text.isEmpty())
            return kZero;
        return makeDateTime(1899, 12, 30, pos(text, 1, 2), pos(text, 4, 2), pos(text, 7, 2), text);
    case T::tcDatCFe:
        if (text.isEmpty())
            return kZero;
        return makeDateTime(pos(text, 1, 4), pos(text, 5, 2), pos(text, 7, 2), 0, 0, 0, text);
    case T::tcHorCFe:
        if (text.isEmpty())
            return kZero;
        return makeDateTime(1899, 12, 30, pos(text, 1, 2), pos(text, 3, 2), pos(text, 5, 2), text);
    case T::tcDatVcto:
        if (text.isEmpty())
            return kZero;
        return makeDateTime(pos(text, 7, 4), pos(text, 4, 2), pos(text, 1, 2), 0, 0, 0, text);
    case T::tcDatHorCFe:
        if (text.isEmpty())
            return kZero;
        // Digits with no separators: "20240510083000" is 10 May 2024, 08:30:00.
        return makeDateTime(pos(text, 1, 4), pos(text, 5, 2), pos(text, 7, 2), pos(text, 9, 2), pos(text, 11, 2),
                            pos(text, 13, 2), text);
    case T::tcDatBol:
        if (text.isEmpty())
            return kZero;
        return makeDateTime(pos(text, 5, 4), pos(text, 3, 2), pos(text, 1, 2), 0, 0, 0, text);
    default: break;
    }
    // Reached by types with no case above, even when the tag is absent.
    throw EVIVoException(u"Tag <%1> com conteúdo inválido. %2"_s.arg(tag.trimmed().toUpper(), text));
}

// A CNPJ nested anywhere in the scope wins over a CPF nearer the top; tagParada keeps the search
// out of a later group.
QString TLeitor::rCampoCNPJCPF(const QString &tagParada)
{
    QString s = rCampo(TVIVoTipoCampo::tcStr, u"CNPJ"_s, tagParada).toString();
    if (s.trimmed().isEmpty())
        s = rCampo(TVIVoTipoCampo::tcStr, u"CPF"_s, tagParada).toString();
    return s;
}

QString TLeitor::rAtributo(const QString &atributo, const QString &tag)
{
    const QString a = atributo.trimmed().remove(u'=');
    if (a.isEmpty() || !ensureParsed())
        return {};
    const TVIVoXmlNode *s = scope();
    if (!s)
        return {};
    std::vector<const TVIVoXmlNode *> all;
    preorder(s, all);
    const QString t = tag.trimmed();
    if (!t.isEmpty())
        for (const TVIVoXmlNode *n : all)
            if (n->LocalName() == t && n->HasAttribute(a))
                return n->Attribute(a);
    // When the named tag lacks the attribute, the first element in the scope that has it answers,
    // so the value may belong to another tag.
    for (const TVIVoXmlNode *n : all)
        if (n->HasAttribute(a))
            return n->Attribute(a);
    return {};
}

// Counts from 1 and gives 0 when absent: "/" in "a/b/c" gives 4.
int TLeitor::PosLast(const QString &subStr, const QString &s) { return int(s.lastIndexOf(subStr) + 1); }

void TLeitor::GroupStore() { m_groups.emplace_back(Grupo, m_grupo); }

// With nothing stored, the scope returns to the whole document. With removeLast false the entry
// stays and can be restored again.
void TLeitor::GroupRestore(bool removeLast)
{
    if (m_groups.empty()) {
        Grupo = Arquivo;
        m_grupo = nullptr;
        return;
    }
    Grupo = m_groups.back().first;
    m_grupo = m_groups.back().second;
    if (removeLast)
        m_groups.pop_back();
}

} // namespace vx::dfe
