/*
 * Turns a laid-out document into PDF, HTML or JPEG and holds the pointer to the screen that
 * previews and prints. The format functions build the content in memory and pass it to gravar, so
 * a page that fails to encode as JPEG never touches its file. Errors from the inner steps are
 * caught and thrown again with the name of the file added. The screen pointer is process-wide
 * state: it must be installed before telaParaImprimir is called.
 */
#include "boleto/engine/print/SaidaDoBoleto.h"

#include "boleto/engine/print/LibQpdf.h"

#include "core/util/Error.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>


#include <atomic>

namespace vx::boleto {

using namespace Qt::StringLiterals;

namespace {

// Null until a screen is installed. The pointer is not owned here and is never deleted, so the
// screen must outlive its use.
std::atomic<TelaDeImpressao *> g_tela{nullptr};

QString escapar(const QString &t)
{
    return t.toHtmlEscaped();
}

// Creates the missing folders first, because QSaveFile does not. QSaveFile writes to a temporary
// file and replaces the target only on commit, so a failed write leaves an earlier file as it was.
void gravar(const QString &arquivo, const QByteArray &conteudo)
{
    const QFileInfo f(arquivo);
    if (!QDir().mkpath(f.absolutePath()))
        throw Error(u"Erro ao gravar o arquivo \"%1\": a pasta não pode ser criada."_s.arg(arquivo));
    QSaveFile s(arquivo);
    // The order matters: commit runs only after a complete write, and a short write counts as a
    // failure.
    if (!s.open(QIODevice::WriteOnly) || s.write(conteudo) != conteudo.size() || !s.commit())
        throw Error(u"Erro ao gravar o arquivo \"%1\": %2"_s.arg(arquivo, s.errorString()));
}

} // namespace

namespace SaidaDoBoleto {

QByteArray pdf(const vx::report::Document &doc, const QString &senha)
{
    const QByteArray claro = vx::report::pdfBytes(doc);
    if (senha.isEmpty())
        return claro;
    const LibQpdf *qpdf = nullptr;
    try {
        qpdf = &libqpdf();
    } catch (const Error &e) {
        throw Error(u"Erro ao proteger o PDF com senha: %1"_s.arg(e.message()));
    }
    qpdf_data q = qpdf->qpdf_init();
    // Releases the qpdf handle on each way out, the throw below included. The buffer and the error
    // text belong to that handle, so both are copied before this guard runs.
    const auto limpar = qScopeGuard([&] { qpdf->qpdf_cleanup(&q); });
    // The failure is read back below, not printed on the standard error.
    qpdf->qpdf_silence_errors(q);
    const std::string s = senha.toStdString();
    // The results are bit masks, so testing QPDF_ERRORS lets a run that only gave warnings go on.
    // qpdf reads from the memory of claro without copying it, so claro must live until qpdf_write
    // is done.
    bool ok = !(qpdf->qpdf_read_memory(q, "boleto", claro.constData(),
                                          static_cast<unsigned long long>(claro.size()), nullptr) & QPDF_ERRORS)
              && !(qpdf->qpdf_init_write_memory(q) & QPDF_ERRORS);
    if (ok) {
        // AES-256; the user may print, and nothing else.
        qpdf->qpdf_set_r6_encryption_parameters2(q, s.c_str(), s.c_str(), /*allow_accessibility*/ QPDF_FALSE,
                                                 /*allow_extract*/ QPDF_FALSE, /*allow_assemble*/ QPDF_FALSE,
                                                 /*allow_annotate_and_form*/ QPDF_FALSE,
                                                 /*allow_form_filling*/ QPDF_FALSE,
                                                 /*allow_modify_other*/ QPDF_FALSE, qpdf_r3p_full,
                                                 /*encrypt_metadata*/ QPDF_TRUE);
        ok = !(qpdf->qpdf_write(q) & QPDF_ERRORS);
    }
    if (!ok) {
        const qpdf_error erro = qpdf->qpdf_get_error(q);
        const char *texto = erro ? qpdf->qpdf_get_error_full_text(q, erro) : "";
        throw Error(u"Erro ao proteger o PDF com senha: %1"_s.arg(QString::fromLocal8Bit(texto)));
    }
    return QByteArray(reinterpret_cast<const char *>(qpdf->qpdf_get_buffer(q)),
                      qsizetype(qpdf->qpdf_get_buffer_length(q)));
}

void gravarPdf(const vx::report::Document &doc, const QString &arquivo, const QString &senha)
{
    if (doc.pages.isEmpty())
        throw Error(u"Erro ao gerar o arquivo \"%1\": o relatório não gerou nenhuma página."_s.arg(arquivo));
    QByteArray bytes;
    try {
        bytes = pdf(doc, senha);
    } catch (const Error &e) {
        throw Error(u"Erro ao gerar o arquivo \"%1\": %2"_s.arg(arquivo, e.message()));
    }
    gravar(arquivo, bytes);
}

void gravarHtml(const vx::report::Document &doc, const QString &arquivo)
{
    if (doc.pages.isEmpty())
        throw Error(u"Erro ao gerar o arquivo \"%1\": o relatório não gerou nenhuma página."_s.arg(arquivo));
    // Sets only the sharpness of the picture, as the page div is sized in millimetres: a page 210
    // mm wide gives about 794 pixels (210 / 25.4 * 96).
    constexpr double dpi = 96;
    QString h = u"<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n<title>"_s +
                escapar(doc.info.title) +
                u"</title>\n<style>\n.pagina{position:relative;margin:0 auto 8mm auto;}\n"
                u".pagina img{position:absolute;left:0;top:0;width:100%;height:100%;}\n"
                u".t{position:absolute;white-space:pre;color:transparent;font-family:Arial,'Liberation Sans',sans-serif;}\n"
                u"</style>\n</head>\n<body>\n"_s;
    for (const vx::report::DisplayPage &p : doc.pages) {
        QImage img = vx::report::renderPage(p, dpi);
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        h += u"<div class=\"pagina\" style=\"width:%1mm;height:%2mm\">\n<img alt=\"\" src=\"data:image/png;base64,"_s
                 .arg(p.sizeMm.width())
                 .arg(p.sizeMm.height()) +
             QString::fromLatin1(png.toBase64()) + u"\">\n"_s;
        // The texts over the picture, transparent, so they can be selected and searched.
        for (const vx::report::DisplayItem &it : p.items) {
            if (it.kind != vx::report::DisplayItem::Kind::Text || it.text().trimmed().isEmpty())
                continue;
            h += u"<div class=\"t\" style=\"left:%1mm;top:%2mm;font-size:%3pt\">"_s.arg(it.rect.left(), 0, 'f', 2)
                     .arg(it.rect.top(), 0, 'f', 2)
                     .arg(it.font.pointSizeF(), 0, 'f', 1) +
                 escapar(it.text()) + u"</div>\n"_s;
        }
        h += u"</div>\n"_s;
    }
    h += u"</body>\n</html>\n"_s;
    gravar(arquivo, h.toUtf8());
}

QStringList gravarJpeg(const vx::report::Document &doc, const QString &base)
{
    QStringList arquivos;
    for (int i = 0; i < doc.pages.size(); ++i) {
        // JPEG has no transparency, so the alpha channel is dropped before encoding.
        const QImage img = vx::report::renderPage(doc.pages[i], 96).convertToFormat(QImage::Format_RGB32);
        QByteArray jpeg;
        QBuffer buf(&jpeg);
        buf.open(QIODevice::WriteOnly);
        // Pads the page number to three digits: page 1 gives 001, page 12 gives 012 and page 1000
        // stays 1000.
        const QString arquivo = base + u"%1.jpeg"_s.arg(i + 1, 3, 10, QChar(u'0'));
        if (!img.save(&buf, "JPEG", 100))
            throw Error(u"Erro ao gerar o arquivo \"%1\": a imagem não pôde ser codificada."_s.arg(arquivo));
        // Pages are written one by one, so a failure on page 3 leaves files 001 and 002 on disk.
        gravar(arquivo, jpeg);
        arquivos << arquivo;
    }
    return arquivos;
}

} // namespace SaidaDoBoleto

// Replaces the screen installed before, without deleting it; null takes it away, and
// telaParaImprimir then throws.
void instalarTelaDeImpressao(TelaDeImpressao *tela)
{
    g_tela = tela;
}

TelaDeImpressao *telaDeImpressao()
{
    return g_tela;
}

TelaDeImpressao &telaParaImprimir()
{
    if (!g_tela)
        throw Error(u"Não há tela de impressão neste programa: gere o boleto em PDF."_s);
    return *g_tela;
}

} // namespace vx::boleto
