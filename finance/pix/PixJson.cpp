/*
 * Writes JSON with members in insertion order and reads answers from peers whose encoding may be
 * off. Setters find or append a member by name and store its value in a variant; escrever then
 * walks the tree recursively into a single buffer. On the way in, LerObjetoJson checks the size,
 * decodes the bytes and hands Qt's parser clean UTF-8, while TentarLerObjetoJson turns its
 * exception into a flag.
 */
#include "finance/pix/PixJson.h"

#include "finance/pix/PixErros.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringDecoder>

namespace vx::pix {

struct JsonObjeto::Membro
{
    QString nome;
    // A text (escaped when written), a number or boolean literal, an object, a list.
    std::variant<QString, QByteArray, JsonObjeto, JsonLista> valor;
};

// Defined here and not in the header because destroying and moving the members needs the complete
// Membro type.
JsonObjeto::JsonObjeto() = default;
JsonObjeto::~JsonObjeto() = default;
JsonObjeto::JsonObjeto(JsonObjeto &&) noexcept = default;
JsonObjeto &JsonObjeto::operator=(JsonObjeto &&) noexcept = default;

// Setting a name again replaces the value and keeps its place in the order. Members sit behind
// unique_ptr, so a reference from objeto or lista survives later additions, though not a new value
// of another type under the same name.
JsonObjeto::Membro &JsonObjeto::membro(const QString &nome)
{
    for (auto &m : m_membros)
        if (m->nome == nome)
            return *m;
    m_membros.push_back(std::make_unique<Membro>());
    m_membros.back()->nome = nome;
    return *m_membros.back();
}

void JsonObjeto::texto(const QString &nome, const QString &valor)
{
    membro(nome).valor = valor;
}

void JsonObjeto::inteiro(const QString &nome, qint64 valor)
{
    // Kept as finished decimal text, so large 64-bit values lose no digits by passing through a
    // double.
    membro(nome).valor = QByteArray::number(valor);
}

void JsonObjeto::logico(const QString &nome, bool valor)
{
    membro(nome).valor = QByteArray(valor ? "true" : "false");
}

JsonObjeto &JsonObjeto::objeto(const QString &nome)
{
    Membro &m = membro(nome);
    // A new member starts as an empty text, the variant's first type, so this also covers
    // creation. Asking twice for the same name gives the same child; a text held there before is
    // replaced.
    if (!std::holds_alternative<JsonObjeto>(m.valor))
        m.valor = JsonObjeto();
    return std::get<JsonObjeto>(m.valor);
}

JsonLista &JsonObjeto::lista(const QString &nome)
{
    Membro &m = membro(nome);
    if (!std::holds_alternative<JsonLista>(m.valor))
        m.valor = JsonLista();
    return std::get<JsonLista>(m.valor);
}

void JsonObjeto::escrever(QByteArray &saida, bool soAscii) const
{
    saida += '{';
    bool primeiro = true;
    for (const auto &m : m_membros) {
        if (!primeiro)
            saida += ',';
        primeiro = false;
        saida += JsonTexto(m->nome, soAscii) + ':';
        if (const auto *texto = std::get_if<QString>(&m->valor))
            saida += JsonTexto(*texto, soAscii);
        else if (const auto *literal = std::get_if<QByteArray>(&m->valor))
            saida += *literal;
        else if (const auto *objeto = std::get_if<JsonObjeto>(&m->valor))
            objeto->escrever(saida, soAscii);
        else
            std::get<JsonLista>(m->valor).escrever(saida, soAscii);
    }
    saida += '}';
}

QByteArray JsonObjeto::toJson(bool soAscii) const
{
    QByteArray saida;
    escrever(saida, soAscii);
    return saida;
}

JsonObjeto &JsonLista::novo()
{
    m_itens.push_back(std::make_unique<JsonObjeto>());
    return *m_itens.back();
}

void JsonLista::escrever(QByteArray &saida, bool soAscii) const
{
    saida += '[';
    for (size_t i = 0; i < m_itens.size(); ++i) {
        if (i > 0)
            saida += ',';
        m_itens[i]->escrever(saida, soAscii);
    }
    saida += ']';
}

QByteArray JsonTexto(const QString &texto, bool soAscii)
{
    QByteArray out = "\"";
    auto escape = [&out](char16_t u) { out += "\\u" + QByteArray::number(u, 16).rightJustified(4, '0'); };
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'"': out += "\\\""; break;
        case u'\\': out += "\\\\"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        default:
            if (u < 0x20 || (soAscii && u > 0x7E))
                escape(u); // surrogate pairs come out as two escapes, as JSON wants them
            else
                out += QString(c).toUtf8();
        }
    }
    return out + '"';
}

QString DecodificarTexto(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // bytes. A lone byte E9 therefore falls through to Latin-1 and reads as "é".
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8.decode(bytes);
    if (!utf8.hasError())
        return texto;
    return QString::fromLatin1(bytes);
}

QJsonObject LerObjetoJson(const QByteArray &texto, qsizetype maxBytes)
{
    // The size is checked before decoding, which would make further copies of the text.
    if (texto.size() > maxBytes)
        throw EVIVoPixException(QStringLiteral("Resposta JSON maior que o limite de %1 bytes").arg(maxBytes));
    QJsonParseError erro{};
    // The parser accepts UTF-8 alone, so the decoded text is encoded again; that is what lets
    // single-byte answers through.
    const QJsonDocument doc = QJsonDocument::fromJson(DecodificarTexto(texto).toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError)
        throw EVIVoPixException(QStringLiteral("JSON inválido: %1").arg(erro.errorString()));
    if (!doc.isObject())
        throw EVIVoPixException(QStringLiteral("JSON inválido: o texto não é um objeto"));
    return doc.object();
}

QJsonObject TentarLerObjetoJson(const QByteArray &texto, bool *ok)
{
    try {
        // `ok` is what separates a valid "{}" from an unreadable text, since both return an empty
        // object.
        QJsonObject o = LerObjetoJson(texto);
        if (ok)
            *ok = true;
        return o;
    } catch (const EVIVoPixException &) {
        if (ok)
            *ok = false;
        return {};
    }
}

} // namespace vx::pix
