/*
 * Splits printer text at its "<...>" tags and lets callbacks replace the known ones, while plain
 * text and unknown tags stay in the output. DecodificarTagsFormatacao walks the text with
 * AcharProximaTag, looks each tag up in Tags and handles block content by calling itself. The
 * nesting depth is shared through m_nivel, so one processor serves one text at a time.
 */
#include "devices/escpos/TagProcessor.h"

namespace vx::devices {

void TVIVoTags::Add(const QByteArray &nome, const QString &ajuda, bool ehBloco)
{
    QByteArray n = nome.trimmed().toLower();
    if (!n.startsWith('<'))
        n.prepend('<');
    if (!n.endsWith('>'))
        n.append('>');
    // size() is read before the append, so the first tag gets Sequencia 1. A repeated name is kept
    // too, but Achar returns the earlier entry.
    m_tags.append(TVIVoTag{n, ajuda, ehBloco, int(m_tags.size()) + 1});
}

const TVIVoTag *TVIVoTags::Achar(const QByteArray &nome) const
{
    const QByteArray n = nome.toLower();
    for (const TVIVoTag &t : m_tags)
        if (t.Nome == n)
            return &t;
    return nullptr;
}

qsizetype TVIVoTagProcessor::AcharProximaTag(const QByteArray &texto, qsizetype de, QByteArray &tag)
{
    qsizetype inicio = texto.indexOf('<', de);
    if (inicio < 0)
        return -1;
    const qsizetype fim = texto.indexOf('>', inicio + 1);
    if (fim < 0)
        return -1;
    // With other "<" before the ">", the tag starts at the last of them.
    const qsizetype ultimo = texto.lastIndexOf('<', fim);
    // "a<b<c>" gives inicio 1 and fim 5; the last "<" is at 3, so the tag is "<c>" and "a<b" stays
    // text.
    if (ultimo > inicio)
        inicio = ultimo;
    tag = texto.mid(inicio, fim - inicio + 1).toLower();
    return inicio;
}

QByteArray TVIVoTagProcessor::DesfazerEscapes(const QByteArray &texto)
{
    if (!texto.contains(TagMenorQue))
        return texto;
    QByteArray out;
    qsizetype pos = 0;
    QByteArray tag;
    for (qsizetype p; (p = AcharProximaTag(texto, pos, tag)) >= 0;) {
        out += texto.mid(pos, p - pos);
        out += tag == TagMenorQue ? QByteArray("<") : texto.mid(p, tag.size());
        pos = p + tag.size();
    }
    return out + texto.mid(pos);
}

QByteArray TVIVoTagProcessor::DecodificarTagsFormatacao(const QByteArray &texto)
{
    if (!TraduzirTags)
        return DesfazerEscapes(texto);

    // The destructor lowers m_nivel on every way out, an exception from a callback included;
    // otherwise later calls would start above level 1 and never reach OnAdicionarBlocoResposta.
    struct Nivel
    {
        int &n;
        explicit Nivel(int &v) : n(v) { ++n; }
        ~Nivel() { --n; }
    } nivel(m_nivel);

    QByteArray resultado;
    auto anexar = [&](const QByteArray &parte) {
        resultado += parte;
        // Inner levels stay silent: their text returns as part of the outer block's translation
        // and would reach the callback twice.
        if (m_nivel == 1 && OnAdicionarBlocoResposta)
            OnAdicionarBlocoResposta(parte);
    };

    qsizetype pos = 0;
    QByteArray tag;
    for (qsizetype inicio; (inicio = AcharProximaTag(texto, pos, tag)) >= 0;) {
        anexar(texto.mid(pos, inicio - pos));
        const qsizetype depois = inicio + tag.size();
        pos = depois;
        if (tag == TagMenorQue) {
            anexar("<");
            continue;
        }
        const TVIVoTag *t = Tags.Achar(tag);
        if (!t) {
            anexar(tag);
            continue;
        }
        if (!t->EhBloco) {
            anexar(IgnorarTags || !OnTraduzirTag ? QByteArray() : OnTraduzirTag(tag));
            continue;
        }
        // mid(1) drops the "<", so "<n>" looks for "</n>".
        const QByteArray fechamento = "</" + tag.mid(1);
        QByteArray outra;
        qsizetype p = depois;
        qsizetype fecha = -1;
        while ((p = AcharProximaTag(texto, p, outra)) >= 0) {
            if (outra == fechamento) {
                fecha = p;
                break;
            }
            p += outra.size();
        }
        if (fecha < 0)
            continue; // no closing tag: the opening tag is dropped and the rest read as text
        const QByteArray conteudo = texto.mid(depois, fecha - depois);
        pos = fecha + fechamento.size();
        // Here just the escape is undone; other tags inside the content stay as literal text.
        if (IgnorarTags || tag == "<ignorar_tags>")
            anexar(DesfazerEscapes(conteudo));
        else
            anexar(OnTraduzirTagBloco ? OnTraduzirTagBloco(tag, DecodificarTagsFormatacao(conteudo)) : conteudo);
    }
    anexar(texto.mid(pos));
    return resultado;
}

} // namespace vx::devices
