/*
 * Collects the commands of one or more labels and sends them to the printer as a single job. Each
 * drawing call logs its arguments, adds the left margin, has the current language driver make the
 * bytes and appends them to m_lista. IniciarEtiqueta and FinalizarEtiqueta only move the job
 * between its states, kept in m_inicializada and m_finalizada, and fecharTrabalho completes
 * whatever is left open. Imprimir then writes the result to the port, while GerarStreamBase64
 * returns it as text. Picture uploads and deletions skip the queue and go out at once.
 */
#include "devices/labels/TVIVoETQ.h"

#include "core/util/Error.h"
#include "devices/escpos/CodePages.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace vx::devices {

namespace {

// Indexed by the enumerator's number, so the names must keep the enum's order, in which 270 comes
// before 180 and 90. It serves the log only.
const char *nomeOrientacao(TVIVoETQOrientacao o)
{
    static const char *const n[] = {"orNormal", "or270", "or180", "or90"};
    return n[int(o)];
}

const char *nomeExibe(TVIVoETQBarraExibeCodigo e)
{
    static const char *const n[] = {"becPadrao", "becSIM", "becNAO"};
    return n[int(e)];
}

QString booleano(bool b)
{
    return b ? u"True"_s : u"False"_s;
}

// Numbers of a log line as texts, so that a line is filled in one pass: a
// text filled in first and holding "%2" (a URL in a QR code) would take the
// numbers that follow.
QString n(int v)
{
    return QString::number(v);
}

// Makes printer bytes readable in the log: printable ASCII stays, known control codes become names
// and the rest become numbers, so ESC, "A" and byte 231 give "[ESC]A[231]". Line ends are
// translated too, which keeps a whole job on one log line.
QByteArray traduzir(const QByteArray &s)
{
    static const QHash<int, const char *> nomes{{0, "NUL"}, {1, "SOH"},  {2, "STX"},  {3, "ETX"},  {5, "ENQ"},
                                                {6, "ACK"}, {8, "BS"},   {9, "TAB"},  {10, "LF"},  {12, "FF"},
                                                {13, "CR"}, {17, "WAK"}, {21, "NAK"}, {27, "ESC"}, {28, "FS"},
                                                {29, "GS"}};
    QByteArray r;
    for (char ch : s) {
        // char may be signed, and without the cast byte 231 would be read as -25.
        const int c = quint8(ch);
        if (c >= 32 && c <= 126)
            r += ch;
        else if (const auto n = nomes.constFind(c); n != nomes.constEnd())
            r += '[' + QByteArray(*n) + ']';
        else
            r += '[' + Num(c) + ']';
    }
    return r;
}

} // namespace

QByteArray TextoDeCampo(const QString &texto)
{
    return SemControles(TextoAnsi(texto));
}

// Accepts a width as a number or as a letter that goes on counting after 9: "12" gives 12, "A"
// gives 65 - 55 = 10 and "Z" gives 35. Empty text counts as "A". In a text that is not all digits
// only the first character matters, in either case.
int ConverterLarguraBarra(const QString &largura)
{
    const QString l = largura.isEmpty() ? u"A"_s : largura;
    bool ok = true;
    for (QChar c : l)
        ok = ok && c.unicode() >= '0' && c.unicode() <= '9';
    if (ok)
        return l.toInt();
    return l.at(0).toUpper().unicode() - 55;
}

// Chooses the driver from the languages a printer lists in its IEEE 1284 identification. The outer
// loop follows the printer's list, so its first known language wins: "EPL2,ZPL II" gives EPL2.
// Matching by prefix lets "ZPL II" or "TSPL2" be found by the short names. With no match the
// result is etqNenhum, which Ativar takes as a reason to leave the model alone.
TVIVoETQModelo LinguagemIEEE1284(const QByteArray &id)
{
    const QStringList linguagens =
        CampoIEEE1284(id, {u"COMMAND SET"_s, u"CMD"_s}).toUpper().split(u',', Qt::SkipEmptyParts);
    static const QList<QPair<const char *, TVIVoETQModelo>> tabela{
        {"ZPL", TVIVoETQModelo::etqZPLII},     {"ESC/LABEL", TVIVoETQModelo::etqEscLabel},
        {"EPL", TVIVoETQModelo::etqEpl2},      {"PPLB", TVIVoETQModelo::etqPplb},
        {"PPLA", TVIVoETQModelo::etqPpla},     {"TSPL", TVIVoETQModelo::etqTSPL}};
    for (const QString &l : linguagens)
        for (const auto &[nome, modelo] : tabela)
            if (l.trimmed().startsWith(QLatin1String(nome)))
                return modelo;
    return TVIVoETQModelo::etqNenhum;
}

// Starts with the driver for etqNenhum because setModelo copies its settings from the driver in
// place and so needs one from the beginning.
TVIVoETQ::TVIVoETQ()
    : m_etq(CriarDriverEtq(TVIVoETQModelo::etqNenhum, *this))
{
    m_device.setPorta(u"LPT1"_s);
    m_device.TimeOutMilissegundos = 1000;
    m_device.HardwareType = TVIVoDeviceHardwareType::htLabelPrinter;
}

// An exception leaving a destructor would end the program, so whatever closing the port throws
// stops here.
TVIVoETQ::~TVIVoETQ()
{
    try {
        Desativar();
    } catch (...) {
        // closing a port that already failed has nothing more to report
    }
}

// Choosing the model already in use is accepted even while active; a real change is refused, as
// the open port and the queue belong to the current language.
void TVIVoETQ::setModelo(TVIVoETQModelo modelo)
{
    GravarLog(u"- SetModelo. "_s + QLatin1String(NomeDoModelo(modelo)));
    if (modelo == m_modelo)
        return;
    if (m_ativo)
        throw Error(u"Não é possível mudar o Modelo com VIVoETQ Ativo"_s);
    // The new driver is complete before it replaces the old one, so a failure while creating it
    // changes nothing. Only the settings copied below survive the change; the others start at the
    // new driver's defaults, so a setting meant to outlast a change of model has to be added to
    // this list.
    auto novo = CriarDriverEtq(modelo, *this);
    novo->Temperatura = m_etq->Temperatura;
    novo->LimparMemoria = m_etq->LimparMemoria;
    novo->Avanco = m_etq->Avanco;
    novo->Unidade = m_etq->Unidade;
    novo->DPI = m_etq->DPI;
    novo->Velocidade = m_etq->Velocidade;
    m_etq = std::move(novo);
    m_modelo = modelo;
}

// Opens the port and resets the label state; calling it again while active does nothing. With an
// empty port name it becomes active without a device, which is enough to build a job and read it
// from the log or from GerarStreamBase64.
void TVIVoETQ::Ativar()
{
    if (m_ativo)
        return;
    const QByteArray linha(80, '-');
    GravarLog("\r\n" + linha + "\r\n"
              + (u"ATIVAR - "_s + QDateTime::currentDateTime().toString(u"dd/MM/yy hh:mm:ss:zzz"_s) + u" - Modelo: "_s
                 + ModeloStr() + u" - Porta: "_s + Porta() + u" - Device: "_s + m_device.DeviceToString())
                    .toUtf8()
              + "\r\n" + linha + "\r\n");
    if (!Porta().isEmpty()) {
        if (m_device.DeviceType() == TVIVoDeviceType::dtUSB || m_device.DeviceType() == TVIVoDeviceType::dtHook) {
            TVIVoDeviceHardwareType tipo;
            int modeloRecibo = 0;
            m_device.DetectarTipoEProtocoloDispositivoUSB(tipo, modeloRecibo);
            // An unknown type is let through, since detection may have no answer; only a device
            // recognised as something else is refused.
            if (tipo != TVIVoDeviceHardwareType::htUnknown && tipo != TVIVoDeviceHardwareType::htLabelPrinter)
                throw Error(u"Porta: %1 não está conectada a uma Impressora de Etiquetas"_s.arg(Porta()));
            const QString caminho = m_device.Caminho();
            // The kernel publishes the identification under the device's short name: for
            // /dev/usb/lp0 the file is /sys/class/usbmisc/lp0/device/ieee1284_id. When it cannot
            // be opened, the chosen model stays.
            QFile idFile(TVIVoDevice::RaizDoSistema() + u"/sys/class/usbmisc/%1/device/ieee1284_id"_s.arg(QFileInfo(caminho).fileName()));
            if (!caminho.isEmpty() && idFile.open(QIODevice::ReadOnly)) {
                const TVIVoETQModelo falada = LinguagemIEEE1284(idFile.read(4096));
                // Has to happen while m_ativo is still false, because setModelo throws on a change
                // of model once active.
                if (falada != TVIVoETQModelo::etqNenhum)
                    setModelo(falada);
            }
        }
        m_device.Ativar();
    }
    // Set only after the port has opened, so an exception above leaves the object inactive and the
    // next call tries again.
    m_ativo = true;
    // Fields queued before the port opened stay in the job.
    m_inicializada = false;
    m_finalizada = false;
    m_copias = 1;
    m_avanco = 0;
}

// Closes the port but leaves m_lista as it is. The flag changes last, so it stays true if closing
// throws.
void TVIVoETQ::Desativar()
{
    if (!m_ativo)
        return;
    GravarLog(u"DESATIVAR"_s);
    if (!Porta().isEmpty())
        m_device.Desativar();
    m_ativo = false;
}

// Opens the port on first use, so callers need not call Ativar. Activation may replace the driver
// and resets the label state, so it has to come before code that reads either.
void TVIVoETQ::verificarAtivo()
{
    if (!m_ativo)
        Ativar();
}

// Drops empty commands, the answer of a language that lacks an operation; queued, each would leave
// a bare line end in the job.
void TVIVoETQ::adicionar(const QByteArray &cmd)
{
    if (!cmd.isEmpty())
        m_lista.append(cmd);
}

// Empties the queue and puts the label state back to what Ativar sets, with one copy and no feed,
// so the next job inherits nothing.
void TVIVoETQ::limparTrabalho()
{
    m_lista.clear();
    m_inicializada = false;
    m_finalizada = false;
    m_copias = 1;
    m_avanco = 0;
}

// Starts a label, first writing the end of the previous one if it was finished. After Iniciar, a
// text, Finalizar(2, 0) and Iniciar, the queue holds the start block, the text, the end with 2
// copies and a second start block.
void TVIVoETQ::IniciarEtiqueta()
{
    GravarLog(u"- IniciarEtiqueta"_s);
    verificarAtivo();
    const QByteArray inicio = m_etq->ComandosIniciarEtiqueta();
    if (m_inicializada || m_finalizada) {
        if (m_finalizada)
            adicionar(m_etq->ComandosFinalizarEtiqueta(m_copias, m_avanco));
        adicionar(inicio);
    } else if (!inicio.isEmpty()) {
        // Fields may be queued before the first label is started. The start block goes in front of
        // them, or they would be drawn before the printer is set up.
        m_lista.prepend(inicio);
    }
    m_inicializada = true;
    m_finalizada = false;
    m_copias = 1;
    m_avanco = 0;
}

// Writes no end command; it only notes the copies and the feed. The command is made when the next
// label starts or the job closes, which gives Imprimir a chance to change both numbers.
void TVIVoETQ::FinalizarEtiqueta(int Copias, int AvancoEtq)
{
    GravarLog(u"- FinalizarEtiqueta: Copias:%1, AvancoEtq:%2"_s.arg(Copias).arg(AvancoEtq));
    if (!m_inicializada)
        IniciarEtiqueta();
    m_inicializada = false;
    m_finalizada = true;
    m_copias = Copias;
    m_avanco = AvancoEtq;
}

// Brings the job to a finished state from wherever it stands: nothing started, a label open or a
// label finished. It then joins the queue into one block and gives it to the driver for its last
// changes. It does not empty the queue; the callers do that.
QByteArray TVIVoETQ::fecharTrabalho(int copias, int avanco)
{
    if (!m_inicializada && !m_finalizada)
        IniciarEtiqueta();
    if (m_finalizada) {
        // Values given at the end replace those of FinalizarEtiqueta only when they say something:
        // after Finalizar(3, 0), Imprimir(1, 0) still prints 3 copies, while Imprimir(5, 0) prints
        // 5.
        if (copias > 1)
            m_copias = copias;
        if (avanco > 0)
            m_avanco = avanco;
    } else {
        FinalizarEtiqueta(copias, avanco);
    }
    adicionar(m_etq->ComandosFinalizarEtiqueta(m_copias, m_avanco));
    // Comes after the end command, so the memory is cleared once the label has been printed from
    // it.
    if (m_etq->LimparMemoria)
        adicionar(m_etq->ComandoLimparMemoria());
    QByteArray tudo;
    for (const QByteArray &c : std::as_const(m_lista))
        tudo += c + "\r\n";
    return m_etq->TratarComandoAntesDeEnviar(tudo);
}

// Logs before writing, so the bytes are on record even if the port fails. Without a port the log
// is the only place they go.
void TVIVoETQ::enviar(const QByteArray &bytes)
{
    GravarLog(bytes, true);
    if (!Porta().isEmpty())
        m_device.EnviaString(bytes);
}

void TVIVoETQ::Imprimir(int Copias, int AvancoEtq)
{
    GravarLog(u"- Imprimir. Copias:%1, AvancoEtq:%2"_s.arg(Copias).arg(AvancoEtq));
    verificarAtivo();
    try {
        enviar(fecharTrabalho(Copias, AvancoEtq));
    } catch (...) {
        // A failed job is thrown away before the error goes on; otherwise its fields would print
        // again together with the next job.
        limparTrabalho();
        throw;
    }
    limparTrabalho();
}

// Closes the job as Imprimir does but returns it instead of sending it. A configured port is still
// opened, since activation may also pick the language.
QByteArray TVIVoETQ::GerarStreamBase64(int Copias, int AvancoEtq)
{
    GravarLog(u"- Gerar Stream. Copias:%1, AvancoEtq:%2"_s.arg(Copias).arg(AvancoEtq));
    verificarAtivo();
    const QByteArray texto = fecharTrabalho(Copias, AvancoEtq);
    GravarLog(texto, true);
    QByteArray linhas;
    qsizetype inicio = 0;
    // Brings all line ends to CR LF: "A\rB\nC" becomes "A\r\nB\r\nC\r\n". The loop runs one step
    // past the last byte to write out a final line without an ending, and the test inside keeps a
    // text that already ends in one from gaining an empty line.
    for (qsizetype i = 0; i <= texto.size(); ++i) {
        if (i == texto.size() || texto.at(i) == '\r' || texto.at(i) == '\n') {
            if (i == texto.size() && inicio == i)
                break;
            linhas += texto.mid(inicio, i - inicio) + "\r\n";
            // Skips the LF of a CR LF pair, which would otherwise count as a second, empty line.
            if (i < texto.size() && texto.at(i) == '\r' && i + 1 < texto.size() && texto.at(i + 1) == '\n')
                ++i;
            inicio = i + 1;
        }
    }
    limparTrabalho();
    return linhas.toBase64();
}

QByteArray TVIVoETQ::ConverterTexto(const QString &texto) const
{
    if (m_etq->PaginaDeCodigo == TVIVoETQPaginaCodigo::pceNone)
        return SemControles(CodificarTexto(texto, TVIVoPosPaginaCodigo::pcNone));
    // Through the program's own code page first, whatever the printer's: a
    // letter that page lacks goes as its base letter, on every page alike.
    const QString ansi = QStringDecoder("windows-1252").decode(TextoAnsi(texto));
    switch (m_etq->PaginaDeCodigo) {
    case TVIVoETQPaginaCodigo::pceNone: break;
    case TVIVoETQPaginaCodigo::pce437: return SemControles(CodificarTexto(ansi, TVIVoPosPaginaCodigo::pc437));
    case TVIVoETQPaginaCodigo::pce850: return SemControles(CodificarTexto(ansi, TVIVoPosPaginaCodigo::pc850));
    case TVIVoETQPaginaCodigo::pce852: return SemControles(CodificarTexto(ansi, TVIVoPosPaginaCodigo::pc852));
    case TVIVoETQPaginaCodigo::pce860: return SemControles(CodificarTexto(ansi, TVIVoPosPaginaCodigo::pc860));
    case TVIVoETQPaginaCodigo::pce1252: return SemControles(CodificarTexto(ansi, TVIVoPosPaginaCodigo::pc1252));
    case TVIVoETQPaginaCodigo::pce1250: {
        QByteArray r;
        for (QChar c : ansi) {
            // Encodes one character at a time with a new encoder, so an error concerns that
            // character alone. A letter such as "ã", absent from this page, goes through the plain
            // conversion while its neighbours keep their accents.
            QStringEncoder e("windows-1250", QStringConverter::Flag::Stateless);
            const QByteArray b = e.encode(QString(c));
            r += e.hasError() || b.isEmpty() ? CodificarTexto(QString(c), TVIVoPosPaginaCodigo::pcNone) : b;
        }
        return SemControles(r);
    }
    }
    return {};
}

// Fonts above 9 become letters: 10 gives character 65, "A", and 11 gives "B". This is the reverse
// of the letter rule in ConverterLarguraBarra.
void TVIVoETQ::ImprimirTexto(TVIVoETQOrientacao Orientacao, int Fonte, int MultiplicadorH, int MultiplicadorV,
                             int Vertical, int Horizontal, const QString &Texto, int SubFonte, bool ImprimirReverso)
{
    const QChar f = Fonte >= 0 && Fonte <= 9 ? QChar(u'0' + Fonte) : QChar(char16_t(55 + Fonte));
    ImprimirTexto(Orientacao, QString(f), MultiplicadorH, MultiplicadorV, Vertical, Horizontal, Texto, SubFonte,
                  ImprimirReverso);
}

// The margin is added here and in the other drawing calls, so drivers receive final positions and
// must not add it again. The bytes are made at once by the driver in place and only queued, so
// drawing does not open the port.
void TVIVoETQ::ImprimirTexto(TVIVoETQOrientacao Orientacao, const QString &Fonte, int MultiplicadorH,
                             int MultiplicadorV, int Vertical, int Horizontal, const QString &Texto, int SubFonte,
                             bool ImprimirReverso)
{
    GravarLog(u"- ImprimirTexto:  Orientacao:%1, Fonte:%2, MultiplicadorH:%3, MultiplicadorV:%4, Vertical:%5, "
              u"Horizontal:%6, Texto:%7, SubFonte:%8, ImprimirReverso:%9"_s.arg(QLatin1String(nomeOrientacao(Orientacao)), Fonte,
                                                                   n(MultiplicadorH), n(MultiplicadorV), n(Vertical),
                                                                   n(Horizontal + MargemEsquerda), Texto, n(SubFonte),
                                                                   booleano(ImprimirReverso)));
    adicionar(m_etq->ComandoImprimirTexto(Orientacao, Fonte, MultiplicadorH, MultiplicadorV, Vertical,
                                          Horizontal + MargemEsquerda, ConverterTexto(Texto), SubFonte,
                                          ImprimirReverso));
}

void TVIVoETQ::ImprimirBarras(TVIVoETQOrientacao Orientacao, TVIVoTipoCodBarra TipoBarras, int LarguraBarraLarga,
                              int LarguraBarraFina, int Vertical, int Horizontal, const QString &Texto,
                              int AlturaCodBarras, TVIVoETQBarraExibeCodigo ExibeCodigo)
{
    // An empty code means the language has no such barcode. Throwing here stops the call before
    // anything is logged or queued.
    const QByteArray codigo = m_etq->ConverterTipoBarras(TipoBarras);
    if (codigo.isEmpty())
        throw Error(u"Código %1não suportado por: %2"_s.arg(QLatin1String(NomeDoTipoBarras(TipoBarras)), ModeloStr()));
    ImprimirBarras(Orientacao, QString::fromLatin1(codigo), LarguraBarraLarga, LarguraBarraFina, Vertical, Horizontal,
                   Texto, AlturaCodBarras, ExibeCodigo);
}

void TVIVoETQ::ImprimirBarras(TVIVoETQOrientacao Orientacao, const QString &TipoBarras, int LarguraBarraLarga,
                              int LarguraBarraFina, int Vertical, int Horizontal, const QString &Texto,
                              int AlturaCodBarras, TVIVoETQBarraExibeCodigo ExibeCodigo)
{
    GravarLog(u"- ImprimirBarras:  Orientacao:%1, TipoBarras:%2, LarguraBarraLarga:%3, LarguraBarraFina:%4, "
              u"Vertical:%5, Horizontal:%6, Texto:%7, AlturaCodBarras:%8, ExibeCodigo:%9"_s
                  .arg(QLatin1String(nomeOrientacao(Orientacao)), TipoBarras, n(LarguraBarraLarga),
                       n(LarguraBarraFina), n(Vertical), n(Horizontal + MargemEsquerda), Texto, n(AlturaCodBarras),
                       QLatin1String(nomeExibe(ExibeCodigo))));
    // The data goes in the program's own encoding and not through ConverterTexto, so the code page
    // chosen for texts does not change what the bars hold.
    adicionar(m_etq->ComandoImprimirBarras(Orientacao, TipoBarras.toLatin1(), LarguraBarraLarga, LarguraBarraFina,
                                           Vertical, Horizontal + MargemEsquerda, TextoAnsi(Texto),
                                           AlturaCodBarras, ExibeCodigo));
}

void TVIVoETQ::ImprimirBarras(TVIVoETQOrientacao Orientacao, const QString &TipoBarras,
                              const QString &LarguraBarraLarga, const QString &LarguraBarraFina, int Vertical,
                              int Horizontal, const QString &Texto, int AlturaCodBarras,
                              TVIVoETQBarraExibeCodigo ExibeCodigo)
{
    // Widths may be letters here, so "A" reaches the next overload as 10.
    ImprimirBarras(Orientacao, TipoBarras, ConverterLarguraBarra(LarguraBarraLarga),
                   ConverterLarguraBarra(LarguraBarraFina), Vertical, Horizontal, Texto, AlturaCodBarras, ExibeCodigo);
}

void TVIVoETQ::ImprimirQRCode(int Vertical, int Horizontal, const QString &Texto, int LarguraModulo, int ErrorLevel,
                              int Tipo)
{
    // Limits are applied before logging, so the log shows the values really used. ErrorLevel is
    // passed on as given.
    Tipo = std::clamp(Tipo, 1, 2);
    LarguraModulo = std::max(LarguraModulo, 1);
    GravarLog(u"- ImprimirQRCode:  Vertical:%1, Horizontal:%2, Texto:%3, LarguraModulo:%4, ErrorLevel:%5, Tipo:%6"_s
                  .arg(n(Vertical), n(Horizontal + MargemEsquerda), Texto, n(LarguraModulo), n(ErrorLevel),
                       n(Tipo)));
    adicionar(m_etq->ComandoImprimirQRCode(Vertical, Horizontal + MargemEsquerda, TextoAnsi(Texto), LarguraModulo,
                                           ErrorLevel, Tipo));
}

void TVIVoETQ::ImprimirLinha(int Vertical, int Horizontal, int Largura, int Altura)
{
    GravarLog(u"- ImprimirLinha:  Vertical:%1, Horizontal:%2, Largura:%3, Altura:%4"_s.arg(Vertical)
                  .arg(Horizontal + MargemEsquerda)
                  .arg(Largura)
                  .arg(Altura));
    adicionar(m_etq->ComandoImprimirLinha(Vertical, Horizontal + MargemEsquerda, Largura, Altura));
}

void TVIVoETQ::ImprimirCaixa(int Vertical, int Horizontal, int Largura, int Altura, int EspessuraVertical,
                             int EspessuraHorizontal, int Canto)
{
    GravarLog(u"- ImprimirCaixa:  Vertical:%1, Horizontal:%2, Largura:%3, Altura:%4, EspessuraVertical:%5, "
              u"EspessuraHorizontal:%6, Canto:%7"_s.arg(Vertical)
                  .arg(Horizontal + MargemEsquerda)
                  .arg(Largura)
                  .arg(Altura)
                  .arg(EspessuraVertical)
                  .arg(EspessuraHorizontal)
                  .arg(Canto));
    adicionar(m_etq->ComandoImprimirCaixa(Vertical, Horizontal + MargemEsquerda, Largura, Altura, EspessuraVertical,
                                          EspessuraHorizontal, Canto));
}

void TVIVoETQ::ImprimirImagem(int MultiplicadorImagem, int Vertical, int Horizontal, const QString &NomeImagem)
{
    // The name is filled in last on purpose: a "%1" inside it can no longer be taken for a
    // placeholder.
    GravarLog(u"- ImprimirImagem:  MultiplicadorImagem:%1, Vertical:%2, Horizontal:%3, NomeImagem:%4"_s
                  .arg(MultiplicadorImagem)
                  .arg(Vertical)
                  .arg(Horizontal + MargemEsquerda)
                  .arg(NomeImagem));
    adicionar(m_etq->ComandoImprimirImagem(MultiplicadorImagem, Vertical, Horizontal + MargemEsquerda, NomeImagem));
}

// Sent at once and not queued, so the picture reaches the printer before the labels that use it.
// NomeImagem may come back changed by the driver, and that is the name to give ImprimirImagem.
void TVIVoETQ::CarregarImagem(const QByteArray &aStream, QString &NomeImagem, bool Flipped, const QString &Tipo)
{
    GravarLog(u"- CarregarImagem:  AStream.Size: %1, NomeImagem: %2, Flipped: %3, Tipo: %4"_s.arg(aStream.size())
                  .arg(NomeImagem, booleano(Flipped), Tipo));
    verificarAtivo();
    enviar(m_etq->ComandoCarregarImagem(aStream, NomeImagem, Flipped, Tipo));
}

void TVIVoETQ::CarregarImagem(const QString &ArquivoImagem, QString &NomeImagem, bool Flipped)
{
    QFile f(ArquivoImagem);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        throw Error(u"Arquivo %1 não encontrado"_s.arg(ArquivoImagem));
    const QByteArray dados = f.readAll();
    const QString sufixo = QFileInfo(ArquivoImagem).suffix();
    // The type is passed with its dot, so "logo.bmp" gives ".bmp"; a file without a suffix gives
    // an empty type and leaves the choice to the driver.
    CarregarImagem(dados, NomeImagem, Flipped, sufixo.isEmpty() ? QString() : u"."_s + sufixo);
}

void TVIVoETQ::ApagarImagem(const QString &NomeImagem)
{
    GravarLog(u"- ApagarImagem:"_s + NomeImagem);
    // Activation comes first because it may change the driver that makes the command on the next
    // line.
    verificarAtivo();
    enviar(m_etq->ComandoApagarImagem(NomeImagem));
}

// Changes the colours kept in the driver and queues nothing itself. The log shows each colour as
// six hexadecimal digits, so 0xFF appears as "0000FF".
void TVIVoETQ::DefinirCor(quint32 FrenteCor, quint8 FrenteOpacidade, quint32 FundoCor, quint8 FundoOpacidade)
{
    GravarLog(u"- DefinirCor:  Frente:%1, FrenteOpacidade:%2  Fundo:%3, FundoOpacidade:%4"_s
                  .arg(QString::number(FrenteCor, 16).toUpper().rightJustified(6, u'0'))
                  .arg(FrenteOpacidade)
                  .arg(QString::number(FundoCor, 16).toUpper().rightJustified(6, u'0'))
                  .arg(FundoOpacidade));
    m_etq->CorFrente.setColor(FrenteCor);
    m_etq->CorFrente.Opacidade = FrenteOpacidade;
    m_etq->CorFundo.setColor(FundoCor);
    m_etq->CorFundo.Opacidade = FundoOpacidade;
}

void TVIVoETQ::DefinirCor(quint8 FrenteR, quint8 FrenteG, quint8 FrenteB, quint8 FrenteOpacidade, quint8 FundoR,
                          quint8 FundoG, quint8 FundoB, quint8 FundoOpacidade)
{
    GravarLog(u"- DefinirCor:  FrenteR:%1, FrenteG:%2, FrenteB:%3, FrenteOpacidade:%4, FundoR:%5, FundoG:%6, FundoB:%7, "
              u"FundoOpacidade:%8"_s.arg(FrenteR)
                  .arg(FrenteG)
                  .arg(FrenteB)
                  .arg(FrenteOpacidade)
                  .arg(FundoR)
                  .arg(FundoG)
                  .arg(FundoB)
                  .arg(FundoOpacidade));
    m_etq->CorFrente = {FrenteR, FrenteG, FrenteB, FrenteOpacidade};
    m_etq->CorFundo = {FundoR, FundoG, FundoB, FundoOpacidade};
}

void TVIVoETQ::DefinirCorPadrao()
{
    // Black at full opacity on white at opacity 0, so the background does not cover what lies
    // under it.
    DefinirCor(0x000000, 255, 0xFFFFFF, 0);
}

void TVIVoETQ::DefinirDimensoes(int Largura, int Altura, int EspacoEntreEtiquetas, int EspacoEsquerda)
{
    GravarLog(u"- DefinirDimensoes:  Largura:%1, Altura:%2, EspacoEntreEtiquetas:%3, EspacoEsquerda:%4"_s.arg(Largura)
                  .arg(Altura)
                  .arg(EspacoEntreEtiquetas)
                  .arg(EspacoEsquerda));
    // The last two values go in the opposite order to the parameters, left space before the gap
    // between labels. All four are int, so a mix-up would compile.
    m_etq->Dimensoes = {Largura, Altura, EspacoEsquerda, EspacoEntreEtiquetas};
}

void TVIVoETQ::ComandoGravaRFIDASCII(const QString &aValue)
{
    GravarLog(u"- GravarRFIDASCII : "_s + aValue);
    // For a language without RFID the driver can answer with an empty command, which adicionar
    // leaves out of the job.
    adicionar(m_etq->ComandoGravaRFIDASCII(aValue));
}

void TVIVoETQ::ComandoGravaRFIDHexaDecimal(const QString &aValue)
{
    GravarLog(u"- GravarRFIDHEXADecimal : "_s + aValue);
    adicionar(m_etq->ComandoGravaRFIDHexaDecimal(aValue));
}

// Offers each line to OnGravarLog first, and a handler that sets tratado keeps it out of the file.
// Traduz is for raw printer bytes, which become plain ASCII; other lines are read as UTF-8. The
// file is opened and closed for each line, and a failure to open it is ignored so that logging
// never stops a print.
void TVIVoETQ::GravarLog(const QByteArray &aString, bool Traduz)
{
    const QString linha = Traduz ? QString::fromLatin1(traduzir(aString)) : QString::fromUtf8(aString);
    if (OnGravarLog) {
        bool tratado = false;
        OnGravarLog(linha, tratado);
        if (tratado)
            return;
    }
    if (ArqLOG.isEmpty())
        return;
    QFile f(ArqLOG);
    if (f.open(QIODevice::Append))
        f.write((u"-- "_s + QDateTime::currentDateTime().toString(u"dd/MM hh:mm:ss:zzz"_s) + u' ' + linha).toUtf8()
                + "\r\n");
}

} // namespace vx::devices
