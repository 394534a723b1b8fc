#include "devices/escpos/TVIVoPosPrinterClass.h"

#include "devices/escpos/ImagemRaster.h"
#include "devices/escpos/TVIVoPosPrinter.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

using namespace Qt::StringLiterals;

namespace vx::devices {

// ------------------------------------------------------------------ shared types

QString NomeDoModelo(TVIVoPosPrinterModelo modelo)
{
    static const char *const nomes[] = {"ppTexto",     "ppEscPosEpson", "ppEscBematech", "ppEscDaruma", "ppEscVox",
                                        "ppEscDiebold", "ppEscEpsonP2", "ppCustomPos",   "ppEscPosStar", "ppEscZJiang",
                                        "ppEscGPrinter", "ppEscDatecs", "ppEscSunmi",    "ppExterno"};
    return QString::fromLatin1(nomes[int(modelo)]);
}

QString NomeDoStatus(TVIVoPosTipoStatus s)
{
    static const char *const nomes[] = {"stErro",      "stApenasEscrita", "stPoucoPapel", "stSemPapel", "stGavetaAberta",
                                        "stImprimindo", "stOffLine",      "stTampaAberta", "stErroLeitura", "stSlip",
                                        "stMICR",      "stAguardandoSlip", "stTOF",       "stBOF"};
    return QString::fromLatin1(nomes[int(s)]);
}

QString TVIVoPosPrinterStatus::texto() const
{
    QStringList nomes;
    for (int i = stErro; i <= stBOF; ++i)
        if (contem(TVIVoPosTipoStatus(i)))
            nomes << NomeDoStatus(TVIVoPosTipoStatus(i));
    return nomes.join(u", "_s);
}

const QList<QByteArray> &TagsDeCodigoDeBarras()
{
    static const QList<QByteArray> tags{"<ean8>",    "<ean13>", "<std>",  "<inter>",   "<code11>",  "<code39>",
                                        "<code93>",  "<code128>", "<upca>", "<upce>",    "<codabar>", "<msi>",
                                        "<code128a>", "<code128b>", "<code128c>", "<qrcode>"};
    return tags;
}

QByteArray Hex(const char *pares) { return QByteArray::fromHex(QByteArray(pares).replace(' ', "")); }

QByteArray LE2(int v)
{
    QByteArray b(2, '\0');
    b[0] = char(v & 0xFF);
    b[1] = char((v >> 8) & 0xFF);
    return b;
}

QByteArray LE4(qint64 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

// ------------------------------------------------------------------ base command set

TVIVoPosPrinterClass::TVIVoPosPrinterClass(TVIVoPosPrinter *owner) : m_posPrinter(owner) { Cmd.Clear(); }

QByteArray TVIVoPosPrinterClass::ComandoEspacoEntreLinhas(quint8 Espacos)
{
    if (Espacos == 0)
        return Cmd.EspacoEntreLinhasPadrao;
    if (Cmd.EspacoEntreLinhas.isEmpty())
        return {};
    return Cmd.EspacoEntreLinhas + char(Espacos);
}

QByteArray TVIVoPosPrinterClass::ComandoInicializa()
{
    return ComandoEspacoEntreLinhas(m_posPrinter->EspacoEntreLinhas) + ComandoPaginaCodigo(m_posPrinter->PaginaDeCodigo);
}

QByteArray TVIVoPosPrinterClass::ComandoPuloLinhas(int NLinhas)
{
    QByteArray r;
    for (int i = 0; i < NLinhas; ++i)
        r += ' ' + Cmd.PuloDeLinha;
    return r;
}

QByteArray TVIVoPosPrinterClass::ComandoFonte(TVIVoPosTipoFonte TipoFonte, bool Ligar)
{
    switch (TipoFonte) {
    case ftCondensado: return Ligar ? Cmd.LigaCondensado : Cmd.DesligaCondensado;
    case ftExpandido: return Ligar ? Cmd.LigaExpandido : Cmd.DesligaExpandido;
    case ftNegrito: return Ligar ? Cmd.LigaNegrito : Cmd.DesligaNegrito;
    case ftSublinhado: return Ligar ? Cmd.LigaSublinhado : Cmd.DesligaSublinhado;
    case ftInvertido: return Ligar ? Cmd.LigaInvertido : Cmd.DesligaInvertido;
    case ftItalico: return Ligar ? Cmd.LigaItalico : Cmd.DesligaItalico;
    case ftFonteB: return Ligar ? Cmd.FonteB : Cmd.FonteA;
    case ftAlturaDupla: return Ligar ? Cmd.LigaAlturaDupla : Cmd.DesligaAlturaDupla;
    case ftNormal: break;
    }
    return {};
}

void TVIVoPosPrinterClass::ArquivoImagemToRasterStr(const QString &ArquivoImagem, int &AWidth, int &AHeight,
                                                    QByteArray &ARasterStr)
{
    if (ArquivoImagem.trimmed().isEmpty())
        return;
    QFile f(ArquivoImagem);
    if (!f.exists())
        throw EPosPrinterException(u"Arquivo: %1 não encontrado"_s.arg(ArquivoImagem));
    if (!f.open(QIODevice::ReadOnly))
        throw EPosPrinterException(u"Arquivo: %1 não pode ser lido: %2"_s.arg(ArquivoImagem, f.errorString()));
    const QByteArray dados = f.readAll();
    if (ImagemRaster::BMPMonocromaticoParaRaster(dados, ARasterStr, AWidth, AHeight))
        return;
    QImage imagem;
    if (!imagem.loadFromData(dados))
        throw EPosPrinterException(u"Arquivo: %1 não é uma imagem válida"_s.arg(ArquivoImagem));
    ImagemRaster::ImagemParaRaster(imagem, ARasterStr, AWidth, AHeight);
}

namespace {

struct Raster
{
    QByteArray dados;
    int largura = 0;
    int altura = 0;
};

Raster rasterDoStream(const QByteArray &bmp)
{
    Raster r;
    if (ImagemRaster::BMPMonocromaticoParaRaster(bmp, r.dados, r.largura, r.altura))
        return r;
    QImage imagem;
    if (!imagem.loadFromData(bmp))
        throw EPosPrinterException(u"Imagem inválida"_s);
    ImagemRaster::ImagemParaRaster(imagem, r.dados, r.largura, r.altura);
    return r;
}

} // namespace

QByteArray TVIVoPosPrinterClass::ComandoImprimirImagemArquivo(const QString &ArquivoBMP)
{
    int w = 0, h = 0;
    QByteArray r;
    ArquivoImagemToRasterStr(ArquivoBMP, w, h, r);
    return ComandoImprimirImagemRasterStr(r, w, h);
}

QByteArray TVIVoPosPrinterClass::ComandoGravarLogoArquivo(const QString &ArquivoBMP)
{
    int w = 0, h = 0;
    QByteArray r;
    ArquivoImagemToRasterStr(ArquivoBMP, w, h, r);
    return ComandoGravarLogoRasterStr(r, w, h);
}

QByteArray TVIVoPosPrinterClass::ComandoImprimirImagemStream(const QByteArray &ABMPStream)
{
    const Raster r = rasterDoStream(ABMPStream);
    return ComandoImprimirImagemRasterStr(r.dados, r.largura, r.altura);
}

QByteArray TVIVoPosPrinterClass::ComandoGravarLogoStream(const QByteArray &ABMPStream)
{
    const Raster r = rasterDoStream(ABMPStream);
    return ComandoGravarLogoRasterStr(r.dados, r.largura, r.altura);
}

void TVIVoPosPrinterClass::AdicionarInfo(const QString &nome, const QString &valor)
{
    QString v = valor.trimmed();
    if (v.startsWith(u':') || v.startsWith(u'_'))
        v.remove(0, 1);
    if (!v.isEmpty())
        Info << nome + u'=' + v;
}

void TVIVoPosPrinterClass::AdicionarInfo(const QString &nome, bool valor)
{
    Info << nome + u'=' + (valor ? u'1' : u'0');
}

QByteArray TVIVoPosPrinterClass::TxRx(const QByteArray &cmd, int bytesToRead, int timeOut, bool waitForTerminator)
{
    return m_posPrinter->TxRx(cmd, bytesToRead, timeOut, waitForTerminator);
}

} // namespace vx::devices
