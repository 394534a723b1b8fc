#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace vx::devices {

// One tag of the receipt-printer language. Names are kept trimmed, in lower
// case and between "<" and ">".
struct TVIVoTag
{
    QByteArray Nome;
    QString Ajuda;
    bool EhBloco = false;
    int Sequencia = 0; // position in the list, from 1
};

class TVIVoTags
{
public:
    void Add(const QByteArray &nome, const QString &ajuda, bool ehBloco = false);
    // The first tag of that name (compared in lower case), or nullptr.
    const TVIVoTag *Achar(const QByteArray &nome) const;
    const QList<TVIVoTag> &Lista() const { return m_tags; }

private:
    QList<TVIVoTag> m_tags;
};

// The escape that stands for a "<" of free text (see EscaparTexto): it is
// always turned back into "<" and never read as the start of a tag, in
// every mode, so user text prints as written.
inline constexpr const char TagMenorQue[] = "<lt>";

// Finds the tags of a text and has them translated (one level of blocks
// after another), keeping everything else as it stands.
class TVIVoTagProcessor
{
public:
    TVIVoTags Tags;
    bool IgnorarTags = false;
    bool TraduzirTags = true;

    std::function<QByteArray(const QByteArray &tag)> OnTraduzirTag;
    std::function<QByteArray(const QByteArray &tag, const QByteArray &conteudo)> OnTraduzirTagBloco;
    std::function<void(const QByteArray &conteudo)> OnAdicionarBlocoResposta;

    QByteArray DecodificarTagsFormatacao(const QByteArray &texto);

    // The next tag at or after `de`: its position and text in lower case;
    // -1 when there is none.
    static qsizetype AcharProximaTag(const QByteArray &texto, qsizetype de, QByteArray &tag);
    // The text with every escaped "<" turned back, nothing else read.
    static QByteArray DesfazerEscapes(const QByteArray &texto);

private:
    int m_nivel = 0;
};

} // namespace vx::devices
