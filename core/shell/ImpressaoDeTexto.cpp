/*
 * Reduces text to what a text printer can take and sends a print to the first of three outputs
 * that applies: a file destination, the receipt printer in 40-column mode, or the raw port.
 * Printing expects text that has already been through the cleaning step, because it does not clean
 * again. Two small files carry state between prints: the printer last chosen and the text last
 * printed.
 */
#include "core/shell/ImpressaoDeTexto.h"

#include "core/util/CflSys.h"
#include "core/util/Error.h"
#include "core/util/TextFile.h"
#include "core/util/VendrixHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace vx::shell {

namespace {

constexpr const char *CodigoDePagina = "windows-1252";

// Code points 128-159 are control characters in Unicode, so they are refused although windows-1252
// uses those bytes for printable signs.
bool mantido(char16_t c)
{
    switch (c) {
    case 9:  // TAB
    case 10: // LF
    case 13: // CR
    case 14: // SO: double width on most text printers
    case 15: // SI: condensed
    case 18: // DC2: condensed off
    case 27: // ESC: start of the printers' own commands
        return true;
    default:
        return (c >= 32 && c <= 126) || (c >= 160 && c <= 255);
    }
}

void gravarArquivo(const QString &arquivo, const QString &texto)
{
    const QFileInfo info(arquivo);
    if (!QDir().mkpath(info.absolutePath()))
        throw Error(u"Não foi possível criar a pasta %1."_s.arg(info.absolutePath()));
    // QSaveFile replaces the target only on commit; when opening or writing fails, the chain stops
    // before it and no half-written file is left.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(TextFile::encode(texto, CodigoDePagina)) < 0 || !f.commit())
        throw Error(u"Não foi possível gravar o arquivo %1: %2"_s.arg(arquivo, f.errorString()));
}

} // namespace

QString LimparTextoParaImpressao(const QString &texto)
{
    QString s = texto;
    s.replace(QChar(0x2018), u'\'').replace(QChar(0x2019), u'\'');
    s.replace(QChar(0x201C), u'"').replace(QChar(0x201D), u'"');
    s.replace(QChar(0x2013), u'-').replace(QChar(0x2014), u'-');
    s.replace(QChar(0x2022), u'*');
    s.replace(QChar(0x2026), u"..."_s);
    s.replace(QChar(0x00A0), u' ');
    for (QChar &c : s)
        if (!mantido(c.unicode()))
            c = u'?';
    return s;
}

IPortaDeImpressao::~IPortaDeImpressao() = default;
IImpressoraDeCupom::~IImpressoraDeCupom() = default;

ImpressaoMatricial::ImpressaoMatricial(IPortaDeImpressao &porta, IImpressoraDeCupom *cupom)
    : m_porta(porta), m_cupom(cupom)
{
}

QString ImpressaoMatricial::TextoDoConteudo(const QStringList &conteudo)
{
    return LimparTextoParaImpressao(TextFile::joinLines(conteudo));
}

QString ImpressaoMatricial::ArquivoDefPrn()
{
    return VendrixHome::file(u"DefPrn.txt"_s);
}

QString ImpressaoMatricial::ArquivoUltimaImp()
{
    return VendrixHome::file(u"UltimaImp.txt"_s);
}

QString ImpressaoMatricial::ImpressoraPadrao()
{
    QFile f(ArquivoDefPrn());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString linha = QStringDecoder(CodigoDePagina).decode(f.readAll());
    // Imprimir ends the name with CR LF: the cut at LF leaves "LPT1" and a CR, which is then
    // removed.
    linha = linha.section(u'\n', 0, 0);
    linha.remove(u'\r');
    return linha;
}

QString ImpressaoMatricial::ModoDeImpressao()
{
    return TCflSys::carregar().linha(1).trimmed();
}

void ImpressaoMatricial::Imprimir(const QString &local, const QString &textoLimpo, const QString &modo)
{
    // The choice is stored before anything prints, so it stays even when the print fails. Removing
    // the last text here keeps an older print from passing for this one.
    QFile::remove(ArquivoDefPrn());
    gravarArquivo(ArquivoDefPrn(), local + u"\r\n"_s);
    QFile::remove(ArquivoUltimaImp());

    if (m_porta.GravarDestinoEmArquivo(local.trimmed(), textoLimpo, true))
        return;

    // The receipt printer may be null as long as this mode is not chosen. The last text is stored
    // only after it has printed.
    if (modo.trimmed().compare(QLatin1String(Modo40Colunas), Qt::CaseInsensitive) == 0) {
        if (!m_cupom)
            throw Error(u"A impressora de cupom não está disponível neste terminal; "
                        u"a impressão em modo texto de 40 colunas não pôde ser feita."_s);
        m_cupom->ImprimirTexto(local, textoLimpo);
        gravarArquivo(ArquivoUltimaImp(), textoLimpo + u"\r\n"_s);
        return;
    }

    // Only the port path skips blank text. Control codes such as ESC are not blanks, so a text
    // made only of printer commands is still sent.
    if (textoLimpo.trimmed().isEmpty())
        return;
    const QString texto = textoLimpo + u"\r\n"_s;
    // Stored before sending, so the text remains on file when the port fails.
    gravarArquivo(ArquivoUltimaImp(), texto);
    m_porta.Enviar(local, TextFile::encode(texto, CodigoDePagina));
}

} // namespace vx::shell
