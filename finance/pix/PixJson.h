#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

namespace vx::pix {

class JsonLista;

// A JSON object whose members keep the order they were written in (the
// records write their keys in a fixed order, and QJsonObject sorts them).
// Written compact; an empty object is "{}".
class JsonObjeto
{
public:
    JsonObjeto();
    ~JsonObjeto();
    JsonObjeto(JsonObjeto &&) noexcept;
    JsonObjeto &operator=(JsonObjeto &&) noexcept;

    void texto(const QString &nome, const QString &valor);
    void inteiro(const QString &nome, qint64 valor);
    void logico(const QString &nome, bool valor);
    // The child object of that name, created at the end when missing.
    JsonObjeto &objeto(const QString &nome);
    // The array of objects of that name, created at the end when missing.
    JsonLista &lista(const QString &nome);
    bool vazio() const { return m_membros.empty(); }

    // Characters outside printable ASCII become \u escapes when `soAscii`
    // (for peers that read the body as single-byte text), else UTF-8.
    QByteArray toJson(bool soAscii = false) const;
    void escrever(QByteArray &saida, bool soAscii) const;

private:
    struct Membro;
    Membro &membro(const QString &nome);
    std::vector<std::unique_ptr<Membro>> m_membros;
};

class JsonLista
{
public:
    JsonObjeto &novo();
    bool vazia() const { return m_itens.empty(); }
    void escrever(QByteArray &saida, bool soAscii) const;

private:
    std::vector<std::unique_ptr<JsonObjeto>> m_itens;
};

// A JSON text string literal, quotes included.
QByteArray JsonTexto(const QString &texto, bool soAscii = false);

// Answers are read with limits: a text above `maxBytes` or deeper than the
// parser allows is refused. Bytes that are not valid UTF-8 are read as
// single-byte text. A text that is not a JSON object raises
// EVIVoPixException with the parser's error.
QJsonObject LerObjetoJson(const QByteArray &texto, qsizetype maxBytes = 4 * 1024 * 1024);
// The same, answering an empty object for anything unreadable.
QJsonObject TentarLerObjetoJson(const QByteArray &texto, bool *ok = nullptr);
// Bytes as UTF-8 when they are valid UTF-8, else as single-byte text.
QString DecodificarTexto(const QByteArray &bytes);

} // namespace vx::pix
