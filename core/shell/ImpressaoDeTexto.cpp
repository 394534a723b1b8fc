#include "core/shell/ImpressaoDeTexto.h"

#include "core/util/CflSys.h"
#include "core/util/Error.h"
#include "core/util/TextFile.h"
#include "core/util/VendrixHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QScopeGuard>
#include <QTcpSocket>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace vx::shell {

namespace {

constexpr const char *CodigoDePagina = "windows-1252";
constexpr quint16 PortaPadraoDeRede = 9100;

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
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(TextFile::encode(texto, CodigoDePagina)) < 0 || !f.commit())
        throw Error(u"Não foi possível gravar o arquivo %1: %2"_s.arg(arquivo, f.errorString()));
}

[[noreturn]] void falhaDaPorta(const QString &porta, const QString &motivo)
{
    throw Error(u"Não foi possível imprimir em %1: %2"_s.arg(porta, motivo));
}

void escreverNoDispositivo(const QString &caminho, const QByteArray &bytes, int tempoLimiteMs)
{
    const QByteArray nome = QFile::encodeName(caminho);
    // No controlling terminal is taken over, and a busy device makes the
    // write wait (with a limit) instead of hanging the program.
    const int fd = ::open(nome.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        falhaDaPorta(caminho, QString::fromLocal8Bit(std::strerror(errno)));
    const auto fechar = qScopeGuard([fd] { ::close(fd); });
    if (::isatty(fd)) {
        // A serial line must pass the bytes as they are: no LF to CR LF.
        termios t{};
        if (::tcgetattr(fd, &t) == 0) {
            t.c_oflag &= ~tcflag_t(OPOST);
            ::tcsetattr(fd, TCSANOW, &t);
        }
    }
    qsizetype enviados = 0;
    while (enviados < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + enviados, size_t(bytes.size() - enviados));
        if (n > 0) {
            enviados += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            falhaDaPorta(caminho, QString::fromLocal8Bit(std::strerror(errno)));
        pollfd p{fd, POLLOUT, 0};
        const int r = ::poll(&p, 1, tempoLimiteMs);
        if (r == 0)
            falhaDaPorta(caminho, u"a impressora não recebeu os dados a tempo."_s);
        if (r < 0 && errno != EINTR)
            falhaDaPorta(caminho, QString::fromLocal8Bit(std::strerror(errno)));
    }
}

void enviarPorTcp(const QString &porta, const QString &host, quint16 numero, const QByteArray &bytes, int tempoLimiteMs)
{
    QTcpSocket s;
    s.connectToHost(host, numero);
    if (!s.waitForConnected(tempoLimiteMs))
        falhaDaPorta(porta, s.errorString());
    if (s.write(bytes) != bytes.size())
        falhaDaPorta(porta, s.errorString());
    while (s.bytesToWrite() > 0)
        if (!s.waitForBytesWritten(tempoLimiteMs))
            falhaDaPorta(porta, s.errorString());
    s.disconnectFromHost();
    if (s.state() != QAbstractSocket::UnconnectedState)
        s.waitForDisconnected(tempoLimiteMs);
}

void enviarParaFila(const QString &porta, const QString &fila, const QByteArray &bytes, int tempoLimiteMs)
{
    // The queue is one argument of lp: no shell reads it.
    QProcess lp;
    lp.start(u"lp"_s, {u"-d"_s, fila, u"-o"_s, u"raw"_s});
    if (!lp.waitForStarted(tempoLimiteMs))
        falhaDaPorta(porta, u"o comando lp não pôde ser executado."_s);
    lp.write(bytes);
    lp.closeWriteChannel();
    if (!lp.waitForFinished(tempoLimiteMs * 3)) {
        lp.kill();
        lp.waitForFinished();
        falhaDaPorta(porta, u"o comando lp não terminou."_s);
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        falhaDaPorta(porta, QString::fromLocal8Bit(lp.readAllStandardError()).trimmed());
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

QString TextoSemMarcacao(const QString &texto)
{
    QString s = texto;
    s.replace(u"</linha_simples>"_s, QString(48, u'-'));
    s.replace(u"</linha_dupla>"_s, QString(48, u'='));
    s.replace(u"</corte_total>"_s, u"\r\n\r\n"_s);
    s.replace(u"<qrcode>"_s, u"QR Code: "_s);
    QString limpo;
    limpo.reserve(s.size());
    for (const QChar c : s)
        if (c.unicode() >= 32 || c == u'\t' || c == u'\n' || c == u'\r')
            limpo += c;
    return limpo;
}

bool EhDestinoEmArquivo(const QString &destino)
{
    const QString d = destino.trimmed().toLower();
    return d.endsWith(u".txt"_s) || d.endsWith(u".log"_s) || d.endsWith(u".prn"_s);
}

QString ArquivoDoDestino(const QString &destino)
{
    QString nome = destino.trimmed();
    nome.replace(u'\\', u'/');
    static const QRegularExpression drive(u"^[A-Za-z]:/*"_s);
    if (drive.match(nome).hasMatch())
        nome.remove(drive);
    const QString home = QDir::cleanPath(VendrixHome::path());
    QString caminho;
    if (QDir::isAbsolutePath(nome)) {
        caminho = QDir::cleanPath(nome);
        if (!caminho.startsWith(home + u'/'))
            throw Error(u"O arquivo de impressão %1 fica fora da pasta do Vendrix (%2)."_s.arg(destino.trimmed(), home));
    } else {
        if (nome.split(u'/').contains(u".."_s) || nome.isEmpty())
            throw Error(u"O arquivo de impressão %1 fica fora da pasta do Vendrix (%2)."_s.arg(destino.trimmed(), home));
        caminho = QDir::cleanPath(home + u'/' + nome);
    }
    return caminho;
}

bool TryWriteTextPrinterDestination(const QString &destino, const QString &texto, bool salvarUltimaImp)
{
    if (!EhDestinoEmArquivo(destino))
        return false;
    const QString arquivo = ArquivoDoDestino(destino);
    const QString simples = TextoSemMarcacao(texto);
    gravarArquivo(arquivo, simples);
    if (salvarUltimaImp)
        gravarArquivo(ImpressaoMatricial::ArquivoUltimaImp(), simples);
    return true;
}

IPortaDeImpressao::~IPortaDeImpressao() = default;
IImpressoraDeCupom::~IImpressoraDeCupom() = default;

PortaDeImpressaoPadrao::Destino PortaDeImpressaoPadrao::Interpretar(const QString &porta)
{
    Destino d;
    const QString p = porta.trimmed();
    if (EhDestinoEmArquivo(p)) {
        d.tipo = Tipo::Arquivo;
        d.caminho = ArquivoDoDestino(p);
        return d;
    }
    static const QRegularExpression windows(u"^(COM|LPT)([1-9][0-9]?)$"_s, QRegularExpression::CaseInsensitiveOption);
    if (const auto m = windows.match(p); m.hasMatch()) {
        const int n = m.captured(2).toInt() - 1;
        d.tipo = Tipo::Dispositivo;
        d.caminho = (m.captured(1).toUpper() == u"COM" ? u"/dev/ttyS%1"_s : u"/dev/lp%1"_s).arg(n);
        return d;
    }
    static const QRegularExpression dispositivo(u"^/dev/(usb/lp|lp|ttyS|ttyUSB|ttyACM|pts/)[0-9]+$"_s);
    if (dispositivo.match(p).hasMatch()) {
        d.tipo = Tipo::Dispositivo;
        d.caminho = p;
        return d;
    }
    static const QRegularExpression rede(u"^(?:TCP:)?([A-Za-z0-9][A-Za-z0-9.-]*|\\[[0-9A-Fa-f:.]+\\])(?::([0-9]{1,5}))?$"_s,
                                         QRegularExpression::CaseInsensitiveOption);
    const bool comPrefixo = p.startsWith(u"TCP:"_s, Qt::CaseInsensitive);
    if (const auto m = rede.match(p); m.hasMatch() && (comPrefixo || !m.captured(2).isEmpty())) {
        const int numero = m.captured(2).isEmpty() ? PortaPadraoDeRede : m.captured(2).toInt();
        if (numero < 1 || numero > 65535)
            return d;
        d.tipo = Tipo::Tcp;
        d.host = m.captured(1);
        if (d.host.startsWith(u'['))
            d.host = d.host.mid(1, d.host.size() - 2);
        d.porta = quint16(numero);
        return d;
    }
    static const QRegularExpression fila(u"^RAW:([A-Za-z0-9_][A-Za-z0-9_.@-]*)$"_s, QRegularExpression::CaseInsensitiveOption);
    if (const auto m = fila.match(p); m.hasMatch()) {
        d.tipo = Tipo::FilaCups;
        d.fila = m.captured(1);
    }
    return d;
}

void PortaDeImpressaoPadrao::Enviar(const QString &porta, const QByteArray &bytes)
{
    const Destino d = Interpretar(porta);
    switch (d.tipo) {
    case Tipo::Nenhum:
        throw Error(u"Porta de impressão não reconhecida: \"%1\"."_s.arg(porta.trimmed()));
    case Tipo::Arquivo: {
        QDir().mkpath(QFileInfo(d.caminho).absolutePath());
        QSaveFile f(d.caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            falhaDaPorta(porta.trimmed(), f.errorString());
        return;
    }
    case Tipo::Dispositivo:
        escreverNoDispositivo(d.caminho, bytes, tempoLimiteMs);
        return;
    case Tipo::Tcp:
        enviarPorTcp(porta.trimmed(), d.host, d.porta, bytes, tempoLimiteMs);
        return;
    case Tipo::FilaCups:
        enviarParaFila(porta.trimmed(), d.fila, bytes, tempoLimiteMs);
        return;
    }
}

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
    QFile::remove(ArquivoDefPrn());
    gravarArquivo(ArquivoDefPrn(), local + u"\r\n"_s);
    QFile::remove(ArquivoUltimaImp());

    if (TryWriteTextPrinterDestination(local.trimmed(), textoLimpo, true))
        return;

    if (modo.trimmed().compare(QLatin1String(Modo40Colunas), Qt::CaseInsensitive) == 0) {
        if (!m_cupom)
            throw Error(u"A impressora de cupom não está disponível neste terminal; "
                        u"a impressão em modo texto de 40 colunas não pôde ser feita."_s);
        m_cupom->ImprimirTexto(local, textoLimpo);
        gravarArquivo(ArquivoUltimaImp(), textoLimpo + u"\r\n"_s);
        return;
    }

    if (textoLimpo.trimmed().isEmpty())
        return;
    const QString texto = textoLimpo + u"\r\n"_s;
    gravarArquivo(ArquivoUltimaImp(), texto);
    m_porta.Enviar(local, TextFile::encode(texto, CodigoDePagina));
}

} // namespace vx::shell
