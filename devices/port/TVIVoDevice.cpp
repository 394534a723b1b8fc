/*
 * Maps a port name to a kind of device, opens it through a matching backend and moves bytes to and
 * from a printer. resolver() reads the name for setPorta, Caminho and abrir; it reports a bad name
 * in a field, and abrir turns that into an exception. EnviaString and LeString open the port on
 * first use and hand the bytes to the backend or, where one is set, to a hook that takes its
 * place. Backends open their device in the constructor and release it in the destructor, so
 * Desativar closes a port by dropping its backend. The last part looks for ports on the system and
 * classifies USB printers by their IEEE 1284 id.
 */
#include "devices/port/TVIVoDevice.h"

#include "core/util/Error.h"
#include "core/net/Rede.h"
#include "core/util/VendrixHome.h"
#include "devices/port/PortasSeriais.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace vx::devices {

namespace {

// Prefix put before /dev and /sys when USB and Bluetooth devices are searched for. Paths that
// resolver() builds, such as /dev/ttyS0 for COM1, do not take it.
QString &raizDoSistema()
{
    static QString raiz;
    return raiz;
}

// Silence after a first answer that ends an open-ended read.
constexpr int SilencioAposRespostaMs = 60;
// An `lp` submission normally takes milliseconds; this bounds a hung scheduler.
constexpr int TempoMaximoDoLpMs = 30000;

// A terminator takes precedence over the byte count. With neither, this stays false and the read
// loops end by silence or by their deadline.
bool encerraLeitura(const QByteArray &lido, int numBytes, const QByteArray &terminador)
{
    if (!terminador.isEmpty())
        return lido.contains(terminador);
    return numBytes > 0 && lido.size() >= numBytes;
}

// The answer up to the terminator or the byte count.
QByteArray cortarResposta(QByteArray lido, int numBytes, const QByteArray &terminador)
{
    if (!terminador.isEmpty()) {
        const qsizetype p = lido.indexOf(terminador);
        // The terminator stays in the answer: "OK\nAB" with "\n" is cut at 2 + 1 = 3 bytes, giving
        // "OK\n". If it never arrived, everything read is returned, whatever the count.
        if (p >= 0)
            lido.truncate(p + terminador.size());
    } else if (numBytes > 0 && lido.size() > numBytes) {
        lido.truncate(numBytes);
    }
    return lido;
}

// What a port name means. Which fields are filled depends on tipo, and erro can be set along with
// a tipo (a TCP name with a bad port is still dtTCP), so erro has to be tested first.
struct NomeResolvido
{
    TVIVoDeviceType tipo = TVIVoDeviceType::dtNenhum;
    QString caminho; // device or file path
    QString host;    // TCP
    quint16 portaTcp = 9100;
    QString fila;    // RAW
    QString marca;   // USB:BRAND
    QString erro;    // why the name cannot be used
};

// Places a print file under the Vendrix folder, or fills erro and returns an empty path. A Windows
// drive is dropped, so "C:\notas\a.txt" becomes notas/a.txt below that folder.
QString arquivoNaPastaDoVendrix(const QString &nome, QString &erro)
{
    QString r = nome.trimmed();
    r.replace(u'\\', u'/');
    static const QRegularExpression drive(u"^[A-Za-z]:/"_s);
    if (drive.match(r).hasMatch())
        r = r.mid(3);
    const QString home = QDir::cleanPath(VendrixHome::path());
    // cleanPath folds any ".." before the prefix test below; without it "../x.txt" would still
    // begin with the folder's name.
    const QString caminho = QDir::isAbsolutePath(r) ? QDir::cleanPath(r) : QDir::cleanPath(home + u'/' + r);
    // The added slash matters: without it a sibling such as /home/vendrix2 would pass as being
    // inside /home/vendrix.
    if (!caminho.startsWith(home + u'/')) {
        erro = u"O arquivo de impressão \"%1\" fica fora da pasta do Vendrix (%2)."_s.arg(nome, home);
        return {};
    }
    return caminho;
}

// Tests the forms in turn and returns at the first that fits. It does not throw, so a port can be
// given an unusable name and the reason surfaces on opening. Keywords are matched in upper case,
// while hosts, queues and paths keep the case they were typed in.
NomeResolvido resolver(const QString &porta)
{
    NomeResolvido r;
    const QString nome = porta.trimmed();
    const QString maiusc = nome.toUpper();
    if (nome.isEmpty())
        return r;

    static const QRegularExpression com(u"^COM(\\d+):?$"_s);
    static const QRegularExpression lpt(u"^LPT(\\d+):?$"_s);
    if (auto m = com.match(maiusc); m.hasMatch()) {
        r.tipo = TVIVoDeviceType::dtSerial;
        // Windows counts from 1 and Linux from 0: COM3 gives /dev/ttyS2. qMax keeps COM0 at ttyS0
        // instead of a negative number.
        r.caminho = u"/dev/ttyS%1"_s.arg(qMax(0, m.captured(1).toInt() - 1));
        return r;
    }
    if (auto m = lpt.match(maiusc); m.hasMatch()) {
        r.tipo = TVIVoDeviceType::dtParallel;
        r.caminho = u"/dev/lp%1"_s.arg(qMax(0, m.captured(1).toInt() - 1));
        return r;
    }
    if (maiusc.startsWith(QLatin1String("TCP:"))) {
        r.tipo = TVIVoDeviceType::dtTCP;
        QString resto = nome.mid(4).trimmed();
        QString portaTxt;
        // Brackets separate the colons of an IPv6 address from the one before the port: in
        // "[::1]:9100" the "]" is at 4, so the host is the 3 characters from 1 and the port text
        // starts at 6.
        if (resto.startsWith(u'[')) { // [::1]:9100
            const qsizetype fim = resto.indexOf(u']');
            r.host = resto.mid(1, fim - 1);
            if (fim >= 0 && resto.mid(fim + 1).startsWith(u':'))
                portaTxt = resto.mid(fim + 2);
        } else {
            const qsizetype p = resto.lastIndexOf(u':');
            r.host = p >= 0 ? resto.left(p) : resto;
            if (p >= 0)
                portaTxt = resto.mid(p + 1);
        }
        bool ok = true;
        // No port text leaves the default of 9100, also when the name ends in a bare colon.
        if (!portaTxt.isEmpty()) {
            const uint n = portaTxt.toUInt(&ok);
            // The range is tested on the wide number, since quint16 would turn 70000 into 4464 and
            // hide the mistake.
            ok = ok && n > 0 && n < 65536;
            r.portaTcp = quint16(n);
        }
        if (r.host.isEmpty() || !ok)
            r.erro = u"Porta TCP inválida: \"%1\" (use TCP:endereço:porta)."_s.arg(nome);
        return r;
    }
    if (maiusc.startsWith(QLatin1String("RAW:"))) {
        r.tipo = TVIVoDeviceType::dtRawSpool;
        r.fila = nome.mid(4).trimmed();
        // The name becomes an argument of lp, so it may not begin with "-", which lp would read as
        // an option. Blanks, slashes, "#" and backslashes are refused throughout.
        static const QRegularExpression valida(u"^[^\\s/#\\\\-][^\\s/#\\\\]*$"_s);
        if (!valida.match(r.fila).hasMatch())
            r.erro = u"Fila de impressão inválida: \"%1\"."_s.arg(r.fila);
        return r;
    }
    if (maiusc == QLatin1String("USB") || maiusc.startsWith(QLatin1String("USB:"))) {
        r.tipo = TVIVoDeviceType::dtHook;
        // A bare "USB" is shorter than 4 characters, so the brand comes out empty and means any
        // known brand. Upper case is needed for the comparisons in abrir and Caminho.
        r.marca = maiusc.mid(4).trimmed();
        return r;
    }
    if (nome.startsWith(QLatin1String("/dev/"))) {
        // The patterns are anchored at both ends, so another node under /dev, such as a disk, gets
        // an error instead of being opened and written to.
        static const QRegularExpression serial(u"^/dev/(ttyS|ttyUSB|ttyACM)\\d+$|^/dev/pts/\\d+$"_s);
        static const QRegularExpression usb(u"^/dev/usb/lp\\d+$"_s);
        static const QRegularExpression paralela(u"^/dev/lp\\d+$"_s);
        static const QRegularExpression bluetooth(u"^/dev/rfcomm\\d+$"_s);
        r.caminho = nome;
        if (serial.match(nome).hasMatch())
            r.tipo = TVIVoDeviceType::dtSerial;
        else if (usb.match(nome).hasMatch())
            r.tipo = TVIVoDeviceType::dtUSB;
        else if (paralela.match(nome).hasMatch())
            r.tipo = TVIVoDeviceType::dtParallel;
        else if (bluetooth.match(nome).hasMatch())
            r.tipo = TVIVoDeviceType::dtBlueTooth;
        else
            r.erro = u"A porta \"%1\" não é uma impressora, linha serial ou porta USB conhecida."_s.arg(nome);
        return r;
    }
    // Any other name counts as a file only by one of these three extensions. The type is dtFile
    // even when the path is refused; erro then carries the reason.
    const QString sufixo = QFileInfo(nome).suffix().toLower();
    if (sufixo == QLatin1String("txt") || sufixo == QLatin1String("log") || sufixo == QLatin1String("prn")) {
        r.tipo = TVIVoDeviceType::dtFile;
        r.caminho = arquivoNaPastaDoVendrix(nome, r.erro);
        return r;
    }
    r.erro = u"Porta não reconhecida: \"%1\"."_s.arg(nome);
    return r;
}

// Has to be called right after the failing system call, before another call can change errno.
QString errnoTexto() { return QString::fromLocal8Bit(std::strerror(errno)); }

} // namespace

// Applies the same folder rule as a file port, but throws the reason instead of storing it.
QString ArquivoDeImpressao(const QString &nome)
{
    QString erro;
    const QString caminho = arquivoNaPastaDoVendrix(nome, erro);
    if (!erro.isEmpty())
        throw Error(erro);
    return caminho;
}

QString NomeDoTipo(TVIVoDeviceType tipo)
{
    // Indexed by the enum's value, so the names must stand in the order of the enumerators, and a
    // new type needs its entry here.
    static const char *const nomes[] = {"dtNenhum", "dtFile",     "dtSerial", "dtParallel", "dtTCP",
                                        "dtRawSpool", "dtHook", "dtUSB", "dtBlueTooth"};
    return QString::fromLatin1(nomes[int(tipo)]);
}

// ------------------------------------------------------------------ backends

class TVIVoDevice::Backend
{
public:
    virtual ~Backend() = default;
    virtual void enviar(const QByteArray &bytes, int timeOutMs) = 0;
    // Backends that cannot answer, the print queue and the text file, inherit this and return
    // nothing at once, without waiting for the time-out.
    virtual QByteArray ler(int numBytes, int timeOutMs, const QByteArray &terminador)
    {
        return {};
    }
    virtual void limpar() {}
};

namespace {

// Device files of USB and parallel printers, opened without a controlling
// terminal; reads and writes wait with poll() so that a printer that stops
// answering ends in a time-out instead of a hang.
class BackendDeArquivoDeDispositivo final : public TVIVoDevice::Backend
{
public:
    explicit BackendDeArquivoDeDispositivo(const QString &caminho) : m_caminho(caminho)
    {
        const QByteArray c = QFile::encodeName(caminho);
        // O_NONBLOCK makes write and read return at once with EAGAIN, which leaves the waiting to
        // poll() and its deadline. O_CLOEXEC keeps the descriptor out of child processes such as
        // lp.
        m_fd = ::open(c.constData(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        // Some devices refuse reading but can still print, so these errors earn a second try for
        // writing alone. Others, such as a missing device, fail straight away.
        if (m_fd < 0 && (errno == EACCES || errno == EROFS || errno == EISDIR || errno == EPERM))
            m_fd = ::open(c.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (m_fd < 0)
            throw Error(u"Não foi possível abrir a porta %1: %2"_s.arg(caminho, errnoTexto()));
    }
    // A failed open throws in the constructor, so the descriptor is valid whenever this runs.
    ~BackendDeArquivoDeDispositivo() override { ::close(m_fd); }

    void enviar(const QByteArray &bytes, int timeOutMs) override
    {
        // One deadline covers the whole block, not each write, and is never under a second,
        // however short the caller's time-out.
        QDeadlineTimer prazo(qMax(timeOutMs, 1000));
        qsizetype feito = 0;
        while (feito < bytes.size()) {
            const ssize_t n = ::write(m_fd, bytes.constData() + feito, size_t(bytes.size() - feito));
            if (n > 0) {
                // The device may take part of the block; the next write goes on from here.
                feito += n;
                continue;
            }
            // EAGAIN (device full) and EINTR (a signal) are not failures: both go on to wait below
            // and try again.
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                throw Error(u"Erro ao enviar para a porta %1: %2"_s.arg(m_caminho, errnoTexto()));
            pollfd p{m_fd, POLLOUT, 0};
            const int espera = int(qMax<qint64>(0, prazo.remainingTime()));
            // poll() returning 0 is the time-out. A negative result, as after a signal, goes round
            // the loop and tries the write again while time remains.
            if (prazo.hasExpired() || ::poll(&p, 1, espera) == 0)
                throw Error(u"Tempo esgotado ao enviar para a porta %1"_s.arg(m_caminho));
        }
    }

    QByteArray ler(int numBytes, int timeOutMs, const QByteArray &terminador) override
    {
        QByteArray lido;
        QDeadlineTimer prazo(timeOutMs);
        while (!encerraLeitura(lido, numBytes, terminador)) {
            int espera = int(qMax<qint64>(0, prazo.remainingTime()));
            // With no count or terminator the end of the answer is unknown. The first byte may
            // take the full time-out; after that each arrival allows 60 ms more, still within the
            // deadline.
            const bool abertaSemFim = numBytes <= 0 && terminador.isEmpty();
            if (abertaSemFim && !lido.isEmpty())
                espera = qMin(espera, SilencioAposRespostaMs);
            pollfd p{m_fd, POLLIN, 0};
            if (espera <= 0 || ::poll(&p, 1, espera) <= 0)
                break;
            char buf[512];
            const ssize_t n = ::read(m_fd, buf, sizeof buf);
            // End of data and errors alike end the read quietly, and what was gathered so far is
            // returned.
            if (n <= 0)
                break;
            lido.append(buf, n);
        }
        return cortarResposta(lido, numBytes, terminador);
    }

    void limpar() override
    {
        char buf[512];
        // Ends because the descriptor is non-blocking: once the input is empty, read() returns -1
        // instead of waiting.
        while (::read(m_fd, buf, sizeof buf) > 0) {
        }
    }

private:
    QString m_caminho;
    int m_fd = -1;
};

// Translates the device's parity into the serial module's own enum; a value outside the listed
// ones gives no parity.
ConfiguracaoSerial::Paridade paridadeDaLinha(TVIVoSerialParity p)
{
    switch (p) {
    case TVIVoSerialParity::pOdd: return ConfiguracaoSerial::Paridade::Impar;
    case TVIVoSerialParity::pEven: return ConfiguracaoSerial::Paridade::Par;
    case TVIVoSerialParity::pMark: return ConfiguracaoSerial::Paridade::Marca;
    case TVIVoSerialParity::pSpace: return ConfiguracaoSerial::Paridade::Espaco;
    case TVIVoSerialParity::pNone: break;
    }
    return ConfiguracaoSerial::Paridade::Nenhuma;
}

// Serial lines and sockets: Qt's blocking calls on a QIODevice, with what
// arrived beyond an answer kept for the next read.
class BackendDeQIODevice : public TVIVoDevice::Backend
{
public:
    void enviar(const QByteArray &bytes, int timeOutMs) override
    {
        QIODevice &d = dispositivo();
        if (d.write(bytes) != bytes.size())
            throw Error(u"Erro ao enviar para %1: %2"_s.arg(m_nome, d.errorString()));
        QDeadlineTimer prazo(qMax(timeOutMs, 1500));
        // write() may only have queued the bytes. Waiting until none remain lets a stalled printer
        // show up as an error here instead of passing for a success.
        while (d.bytesToWrite() > 0) {
            if (prazo.hasExpired() || !d.waitForBytesWritten(int(qMax<qint64>(1, prazo.remainingTime()))))
                throw Error(u"Tempo esgotado ao enviar para %1"_s.arg(m_nome));
        }
    }

    QByteArray ler(int numBytes, int timeOutMs, const QByteArray &terminador) override
    {
        QIODevice &d = dispositivo();
        // Bytes left from the previous read come first, and may complete this answer without
        // touching the device.
        QByteArray lido = m_pendente;
        m_pendente.clear();
        QDeadlineTimer prazo(timeOutMs);
        while (!encerraLeitura(lido, numBytes, terminador)) {
            // Takes what is already buffered before waiting, since waitForReadyRead waits for new
            // data and would not report bytes that came earlier.
            lido += d.readAll();
            if (encerraLeitura(lido, numBytes, terminador))
                break;
            int espera = int(qMax<qint64>(0, prazo.remainingTime()));
            if (numBytes <= 0 && terminador.isEmpty() && !lido.isEmpty())
                espera = qMin(espera, SilencioAposRespostaMs);
            // A time-out or a lost line ends the read with a partial or empty answer; no exception
            // is thrown.
            if (espera <= 0 || !d.waitForReadyRead(espera))
                break;
        }
        const QByteArray resposta = cortarResposta(lido, numBytes, terminador);
        // Keeps the surplus: asked for 4 bytes with "ABCDEF" received, it returns "ABCD" and the
        // next read starts with "EF".
        m_pendente = lido.mid(resposta.size());
        return resposta;
    }

    void limpar() override
    {
        // Both places are emptied, or an old answer could be taken for the reply to the next
        // command.
        m_pendente.clear();
        dispositivo().readAll();
    }

protected:
    virtual QIODevice &dispositivo() = 0;
    QString m_nome; // for the messages: "a porta /dev/ttyS0", "a impressora host:9100"

private:
    QByteArray m_pendente;
};

class BackendSerial final : public BackendDeQIODevice
{
public:
    // The line settings are read from the device once, here. A change to Baud, Parity and the like
    // takes effect when the port is next opened.
    BackendSerial(const QString &caminho, const TVIVoDevice &d)
    {
        m_nome = u"a porta "_s + caminho;
        ConfiguracaoSerial c;
        c.porta = caminho;
        c.velocidade = d.Baud;
        c.bits = d.Data;
        c.paridade = paridadeDaLinha(d.Parity);
        c.parada = d.Stop == TVIVoSerialStop::s2        ? ConfiguracaoSerial::Parada::Dois
                   : d.Stop == TVIVoSerialStop::s1eMeio ? ConfiguracaoSerial::Parada::UmEMeio
                                                        : ConfiguracaoSerial::Parada::Um;
        c.fluxo = d.HandShake == TVIVoSerialHandShake::hsRTS_CTS    ? ConfiguracaoSerial::Fluxo::Hardware
                  : d.HandShake == TVIVoSerialHandShake::hsXON_XOFF ? ConfiguracaoSerial::Fluxo::Software
                                                                     : ConfiguracaoSerial::Fluxo::Nenhum;
        // DTR/DSR has no Fluxo value of its own: flow control stays at Nenhum and the DTR signal
        // is raised once the line is open.
        c.dtr = d.HandShake == TVIVoSerialHandShake::hsDTR_DSR;
        LinhaSerial linha = moduloSerial().abrir(c);
        if (linha.falha == LinhaSerial::Falha::Abrir)
            throw Error(u"Não foi possível abrir a porta %1: %2"_s.arg(caminho, linha.erro));
        if (linha.falha == LinhaSerial::Falha::Configurar)
            throw Error(u"Não foi possível configurar a porta %1: %2"_s.arg(caminho, linha.erro));
        m_porta = std::move(linha.dispositivo);
    }

    void limpar() override
    {
        // Discards the unread input of the line itself and leaves output still waiting to be sent;
        // the base class then clears its own leftovers.
        moduloSerial().descartar(*m_porta, true, false);
        BackendDeQIODevice::limpar();
    }

protected:
    QIODevice &dispositivo() override { return *m_porta; }

private:
    std::unique_ptr<QIODevice> m_porta;
};

class BackendTcp final : public BackendDeQIODevice
{
public:
    BackendTcp(const QString &host, quint16 porta, int timeOutMs)
    {
        m_nome = u"a impressora %1:%2"_s.arg(host).arg(porta);
        // At least 1.5 seconds are allowed for connecting, even when the device's time-out is
        // shorter.
        LigacaoTcp ligacao = moduloDeRede().conectar(host, porta, qMax(timeOutMs, 1500));
        if (!ligacao.dispositivo)
            throw Error(u"Não foi possível conectar à impressora %1:%2: %3"_s.arg(host).arg(porta).arg(ligacao.erro));
        m_socket = std::move(ligacao.dispositivo);
    }

protected:
    QIODevice &dispositivo() override { return *m_socket; }

private:
    // Deleted, the line disconnects and waits a moment for the printer.
    std::unique_ptr<QIODevice> m_socket;
};

// One raw CUPS job per transmission: the bytes go to `lp` on its standard
// input, never through a shell.
class BackendFilaRaw final : public TVIVoDevice::Backend
{
public:
    // Does not contact the queue, so a queue that does not exist shows up at the first enviar, not
    // on opening.
    explicit BackendFilaRaw(const QString &fila) : m_fila(fila) {}

    // The device's time-out is ignored here; TempoMaximoDoLpMs bounds the start and the run of lp
    // instead.
    void enviar(const QByteArray &bytes, int) override
    {
        QProcess lp;
        lp.start(u"lp"_s, {u"-d"_s, m_fila, u"-o"_s, u"raw"_s});
        if (!lp.waitForStarted(TempoMaximoDoLpMs))
            throw Error(u"Não foi possível executar o lp para a fila %1: %2"_s.arg(m_fila, lp.errorString()));
        lp.write(bytes);
        // Closing the input gives lp its end of file; without it lp would go on waiting for data
        // until the time limit.
        lp.closeWriteChannel();
        if (!lp.waitForFinished(TempoMaximoDoLpMs)) {
            lp.kill();
            // Gives the killed process up to a second to end before the QProcess is destroyed.
            lp.waitForFinished(1000);
            throw Error(u"Tempo esgotado ao enviar para a fila de impressão %1"_s.arg(m_fila));
        }
        // Success means that the print system accepted the job, not that paper came out.
        if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
            throw Error(u"A fila de impressão %1 recusou o trabalho: %2"_s
                            .arg(m_fila, QString::fromLocal8Bit(lp.readAllStandardError()).trimmed()));
    }

private:
    QString m_fila;
};

// A text file that stands in for a printer. Opening creates its folder if needed and appends, so
// earlier output is kept.
class BackendArquivoTexto final : public TVIVoDevice::Backend
{
public:
    explicit BackendArquivoTexto(const QString &caminho) : m_arquivo(caminho)
    {
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Append))
            throw Error(u"Não foi possível abrir o arquivo %1: %2"_s.arg(caminho, m_arquivo.errorString()));
    }

    void enviar(const QByteArray &bytes, int) override
    {
        // The flush passes QFile's buffer to the system now, so an error such as a full disk is
        // reported by the send that met it.
        if (m_arquivo.write(bytes) != bytes.size() || !m_arquivo.flush())
            throw Error(u"Erro ao gravar o arquivo %1: %2"_s.arg(m_arquivo.fileName(), m_arquivo.errorString()));
    }

private:
    QFile m_arquivo;
};

// Meant for small attribute files: reads at most 4096 bytes and drops the final newline. A file
// that cannot be opened gives an empty result, which callers treat as no id.
QByteArray lerArquivoPequeno(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(4096).trimmed();
}

// The usblp devices with their IEEE 1284 ids, in name order.
QList<QPair<QString, QByteArray>> dispositivosUsblp()
{
    QList<QPair<QString, QByteArray>> lista;
    const QString raiz = TVIVoDevice::RaizDoSistema();
    QDir dev(raiz + u"/dev/usb"_s);
    // QDir lists device nodes under the System filter; Files adds plain files, as may stand there
    // under another root.
    QStringList nomes = dev.entryList({u"lp*"_s}, QDir::System | QDir::Files);
    // Compares the numbers after "lp", so lp2 comes before lp10, which sorting by text would
    // reverse.
    std::sort(nomes.begin(), nomes.end(), [](const QString &a, const QString &b) {
        return a.mid(2).toInt() < b.mid(2).toInt();
    });
    for (const QString &n : nomes)
        lista.append({dev.filePath(n), lerArquivoPequeno(raiz + u"/sys/class/usbmisc/%1/device/ieee1284_id"_s.arg(n))});
    return lista;
}

// Brand names in upper case, as they are compared. Their order is the order of preference in
// Caminho.
const QStringList &marcasUsb()
{
    // The brands whose printers the USB ports of the Windows version named.
    static const QStringList marcas{u"ELGIN"_s, u"EPSON"_s};
    return marcas;
}

} // namespace

// ------------------------------------------------------------------ device

TVIVoDevice::TVIVoDevice() = default;

TVIVoDevice::~TVIVoDevice()
{
    try {
        Desativar();
    } catch (...) {
        // A destructor has no one to tell; the port is released either way.
    }
}

// Setting the same name again leaves an open port open. A new name closes the old port first; a
// name that cannot be used is accepted here and reported by abrir.
void TVIVoDevice::setPorta(const QString &porta)
{
    if (porta == m_porta)
        return;
    Desativar();
    m_porta = porta;
    m_tipo = resolver(porta).tipo;
}

bool TVIVoDevice::IsSerialPort() const
{
    return m_tipo == TVIVoDeviceType::dtSerial || m_tipo == TVIVoDeviceType::dtBlueTooth;
}

// dtHook counts because a "USB" name ends up at a usblp device file, opened with the same backend
// as dtUSB.
bool TVIVoDevice::IsDeviceFile() const
{
    return m_tipo == TVIVoDeviceType::dtUSB || m_tipo == TVIVoDeviceType::dtParallel || m_tipo == TVIVoDeviceType::dtHook;
}

bool TVIVoDevice::PodeLer() const
{
    switch (m_tipo) {
    case TVIVoDeviceType::dtSerial:
    case TVIVoDeviceType::dtTCP:
    case TVIVoDeviceType::dtHook:
    case TVIVoDeviceType::dtUSB:
    case TVIVoDeviceType::dtBlueTooth:
        return true;
    default:
        return false;
    }
}

// For a "USB" name the devices are searched on each call, so the result follows what is plugged
// in. It is empty when nothing matches, and for TCP and queue names, which have no path.
QString TVIVoDevice::Caminho() const
{
    NomeResolvido r = resolver(m_porta);
    if (r.tipo == TVIVoDeviceType::dtHook) {
        // Without a brand in the name, the brands are tried in the order they
        // are registered, each read as it is when the name gives it.
        const QList<QPair<QString, QByteArray>> dispositivos = dispositivosUsblp();
        // Brands form the outer loop, so preference beats device order: with the second brand on
        // lp0 and the first on lp1, a bare "USB" gives lp1.
        for (const QString &marca : r.marca.isEmpty() ? marcasUsb() : QStringList{r.marca})
            for (const auto &[caminho, id] : dispositivos)
                if (CampoIEEE1284(id, {u"MANUFACTURER"_s, u"MFG"_s}).toUpper().contains(marca))
                    return caminho;
        return {};
    }
    return r.caminho;
}

QString TVIVoDevice::DeviceToString() const
{
    // The three tables are indexed by enum value and must keep the enumerators' order. At 9600 and
    // 8 bits, the first entry of each gives "9600,8,N,1,Nenhum".
    static const char paridades[] = {'N', 'O', 'E', 'M', 'S'};
    static const char *const paradas[] = {"1", "1,5", "2"};
    static const char *const controles[] = {"Nenhum", "XON/XOFF", "RTS/CTS", "DTR/DSR"};
    return u"%1,%2,%3,%4,%5"_s
        .arg(Baud)
        .arg(Data)
        .arg(QLatin1Char(paridades[int(Parity)]))
        .arg(QLatin1String(paradas[int(Stop)]), QLatin1String(controles[int(HandShake)]));
}

void TVIVoDevice::abrir()
{
    // The name is resolved afresh, as the device keeps just its type. A constructor that throws
    // below leaves m_backend as it was.
    const NomeResolvido r = resolver(m_porta);
    if (!r.erro.isEmpty())
        throw Error(r.erro);
    switch (r.tipo) {
    case TVIVoDeviceType::dtNenhum:
        throw Error(u"Porta não informada"_s);
    case TVIVoDeviceType::dtSerial:
    case TVIVoDeviceType::dtBlueTooth:
        m_backend = std::make_unique<BackendSerial>(r.caminho, *this);
        break;
    case TVIVoDeviceType::dtUSB:
    case TVIVoDeviceType::dtParallel:
        m_backend = std::make_unique<BackendDeArquivoDeDispositivo>(r.caminho);
        break;
    case TVIVoDeviceType::dtHook: {
        // Tested before the search, so an unsupported brand gets a different message from a
        // supported one that is not plugged in.
        if (!r.marca.isEmpty() && !marcasUsb().contains(r.marca))
            throw Error(u"Marca %1, não tem suporte em modo USB"_s.arg(r.marca));
        const QString caminho = Caminho();
        if (caminho.isEmpty())
            throw Error(r.marca.isEmpty() ? u"Nenhuma impressora USB encontrada"_s
                                          : u"Nenhuma impressora USB da marca %1 encontrada"_s.arg(r.marca));
        m_backend = std::make_unique<BackendDeArquivoDeDispositivo>(caminho);
        break;
    }
    case TVIVoDeviceType::dtTCP:
        m_backend = std::make_unique<BackendTcp>(r.host, r.portaTcp, TimeOutMilissegundos);
        break;
    case TVIVoDeviceType::dtRawSpool:
        m_backend = std::make_unique<BackendFilaRaw>(r.fila);
        break;
    case TVIVoDeviceType::dtFile:
        m_backend = std::make_unique<BackendArquivoTexto>(r.caminho);
        break;
    }
}

void TVIVoDevice::Ativar()
{
    if (m_ativo)
        return;
    // The hook replaces the opening altogether, so no backend exists afterwards and the other
    // hooks have to do its work.
    if (HookAtivar)
        HookAtivar();
    else
        abrir();
    // Set after the opening has succeeded; after a failure the next call tries again.
    m_ativo = true;
}

void TVIVoDevice::Desativar()
{
    if (!m_ativo)
        return;
    // Cleared before the hook runs, so a hook that throws or calls back into Desativar is not run
    // a second time.
    m_ativo = false;
    if (HookDesativar)
        HookDesativar();
    m_backend.reset();
}

void TVIVoDevice::EnviaString(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    if (!m_ativo)
        Ativar();
    // Some printers need small portions with pauses: 10 bytes with SendBytesCount at 4 go as 4, 4
    // and 2, with a pause before the second and the third. Zero sends everything in one piece.
    const qsizetype passo = SendBytesCount > 0 ? SendBytesCount : bytes.size();
    for (qsizetype i = 0; i < bytes.size(); i += passo) {
        if (i > 0 && SendBytesInterval > 0)
            QThread::msleep(ulong(SendBytesInterval));
        const QByteArray parte = bytes.mid(i, passo);
        if (HookEnviaString)
            HookEnviaString(parte);
        else if (m_backend)
            m_backend->enviar(parte, TimeOutMilissegundos);
    }
}

QByteArray TVIVoDevice::LeString(int timeOutMs, int numBytes, const QByteArray &terminador)
{
    // Zero or a negative time-out means the device's own.
    const int prazo = timeOutMs > 0 ? timeOutMs : TimeOutMilissegundos;
    // This path does not activate the port first. The answer is cut like any other, but bytes
    // beyond it are not kept for the next read.
    if (HookLeString) // the hook waits for its answer itself
        return cortarResposta(HookLeString(numBytes, prazo), numBytes, terminador);
    if (!m_ativo)
        Ativar();
    // Without a backend, as when HookAtivar did the opening, the answer is empty.
    return m_backend ? m_backend->ler(numBytes, prazo, terminador) : QByteArray();
}

// Does nothing on a closed port, and does not open it.
void TVIVoDevice::Limpar()
{
    if (m_backend)
        m_backend->limpar();
}

void TVIVoDevice::DetectarTipoEProtocoloDispositivoUSB(TVIVoDeviceHardwareType &tipo, int &modelo) const
{
    // Set first, so each early return below leaves "unknown" and 0 rather than the caller's old
    // values.
    tipo = TVIVoDeviceHardwareType::htUnknown;
    modelo = 0;
    if (m_tipo != TVIVoDeviceType::dtUSB && m_tipo != TVIVoDeviceType::dtHook)
        return;
    const QString caminho = Caminho();
    if (caminho.isEmpty())
        return;
    // The kernel files the id under the device's short name: /dev/usb/lp0 leads to
    // /sys/class/usbmisc/lp0.
    const QString nome = QFileInfo(caminho).fileName();
    const QByteArray id = lerArquivoPequeno(RaizDoSistema() + u"/sys/class/usbmisc/%1/device/ieee1284_id"_s.arg(nome));
    if (!id.isEmpty())
        ClassificarIEEE1284(id, tipo, modelo);
}

QStringList TVIVoDevice::AcharPortasSeriais()
{
    QStringList portas;
    for (const QString &p : portasSeriaisDoSistema())
        if (!p.contains(QLatin1String("rfcomm")))
            portas << p;
    portas.sort();
    return portas;
}

QStringList TVIVoDevice::AcharPortasUSB()
{
    QStringList portas;
    for (const auto &[caminho, id] : dispositivosUsblp())
        portas << caminho;
    return portas;
}

QStringList TVIVoDevice::AcharPortasBlueTooth()
{
    QDir dev(RaizDoSistema() + u"/dev"_s);
    QStringList portas;
    for (const QString &n : dev.entryList({u"rfcomm*"_s}, QDir::System | QDir::Files))
        portas << dev.filePath(n);
    return portas;
}

QStringList TVIVoDevice::AcharPortasRAW()
{
    // lpstat -e prints one queue name per line; the "RAW:" prefix turns each into a name
    // resolver() can read. If the command is missing, slow or fails, the list is empty.
    QProcess lpstat;
    lpstat.start(u"lpstat"_s, {u"-e"_s});
    if (!lpstat.waitForStarted(5000) || !lpstat.waitForFinished(10000) || lpstat.exitCode() != 0)
        return {};
    QStringList portas;
    for (const QByteArray &linha : lpstat.readAllStandardOutput().split('\n'))
        if (!linha.trimmed().isEmpty())
            portas << u"RAW:"_s + QString::fromLocal8Bit(linha.trimmed());
    return portas;
}

void TVIVoDevice::DefinirRaizDoSistema(const QString &raiz) { raizDoSistema() = raiz; }
QString TVIVoDevice::RaizDoSistema() { return raizDoSistema(); }

// ------------------------------------------------------------------ IEEE 1284

QString CampoIEEE1284(const QByteArray &id, const QStringList &nomes)
{
    // Takes the first field in the id's own order whose name is listed: "MFG:ACME;CMD:ESC/POS;"
    // with MANUFACTURER and MFG gives "ACME". The names passed in must be upper case, as field
    // names are raised before comparing.
    for (const QByteArray &campo : id.split(';')) {
        // Splits at the first colon, so a value may contain others.
        const qsizetype p = campo.indexOf(':');
        if (p < 0)
            continue;
        const QString nome = QString::fromLatin1(campo.left(p)).trimmed().toUpper();
        if (nomes.contains(nome))
            return QString::fromLatin1(campo.mid(p + 1)).trimmed();
    }
    return {};
}

void ClassificarIEEE1284(const QByteArray &id, TVIVoDeviceHardwareType &tipo, int &modelo)
{
    tipo = TVIVoDeviceHardwareType::htUnknown;
    modelo = 0;
    const QString cmd = CampoIEEE1284(id, {u"COMMAND SET"_s, u"CMD"_s}).toUpper();
    const QString fabricante = CampoIEEE1284(id, {u"MANUFACTURER"_s, u"MFG"_s}).toUpper();
    const QString descricao = CampoIEEE1284(id, {u"MODEL"_s, u"MDL"_s}).toUpper();
    const QStringList linguagens = cmd.split(u',', Qt::SkipEmptyParts);
    // True when a language in the command set begins with one of the given names, so a longer form
    // such as "ZPL II" matches "ZPL".
    auto fala = [&](std::initializer_list<const char *> nomes) {
        for (const QString &l : linguagens)
            for (const char *n : nomes)
                if (l.trimmed().startsWith(QLatin1String(n)))
                    return true;
        return false;
    };
    if (fala({"FISCAL", "ECF"})) {
        tipo = TVIVoDeviceHardwareType::htFiscal;
        return;
    }
    // Must come before the ESC test below: "ESC/LABEL" also begins with "ESC" and would otherwise
    // be taken for a receipt printer.
    if (fala({"ZPL", "EPL", "PPLA", "PPLB", "TSPL", "CPCL", "DPL", "ESC/LABEL"})) {
        tipo = TVIVoDeviceHardwareType::htLabelPrinter;
        return;
    }
    if (!fala({"ESC/POS", "ESCPOS", "ESC"}))
        return;
    tipo = TVIVoDeviceHardwareType::htPOSPrinter;
    // Maker to command-set number of the receipt-printer component.
    static const QList<QPair<const char *, int>> marcas{
        {"BEMATECH", 2}, {"DARUMA", 3}, {"DIEBOLD", 5}, {"CUSTOM", 7}, {"STAR", 8}, {"ZJIANG", 9}, {"ZIJIANG", 9},
        {"GPRINTER", 10}, {"GAINSCHA", 10}, {"DATECS", 11}, {"SUNMI", 12}, {"EPSON", 1}, {"ELGIN", 1}};
    // The first maker found within the manufacturer text decides, so an entry's place in the list
    // matters if two could match.
    for (const auto &[marca, numero] : marcas)
        if (fabricante.contains(QLatin1String(marca))) {
            modelo = numero;
            break;
        }
    // Runs after the table so that a VOX model replaces the 1 its maker has just received.
    if (fabricante.contains(QLatin1String("ELGIN")) && descricao.contains(QLatin1String("VOX")))
        modelo = 4;
    if (modelo == 0)
        modelo = 1; // speaks ESC/POS, maker unknown
}

} // namespace vx::devices
