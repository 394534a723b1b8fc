/*
 * Reads the counter scale's settings file and asks the scale for a weight over a serial port. The
 * file's lines become small numeric codes, which AbrePorta turns into a device path, a baud rate,
 * data bits and a parity. PegaPeso then works on the port AbrePorta left open and yields the
 * digits as text, which PesoEmQuilos can convert. Settings problems raise Error, while opening and
 * weighing report an unusable result as 0.
 */
#include "devices/scale/LeituraDaBalanca.h"

#include "core/util/Currency.h"
#include "core/util/Error.h"
#include "devices/port/PortasSeriais.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

namespace vx::devices {

namespace {

struct Codigo
{
    const char *texto;
    int codigo;
};

// One table per line of the file, in the order a match is looked for.
constexpr Codigo Velocidades[] = {{"2400", 0}, {"4800", 1}, {"9600", 2}};
constexpr Codigo Bits[] = {{"7", 0}, {"8", 1}};
constexpr Codigo Paridades[] = {{"Nenhuma", 0}, {"Impar", 1}, {"Par", 2}, {"Espaco", 3}};
// These are codes, not the values they stand for: speed 2 is 9600, data bits 0 is 7 and parity 3
// is "Espaco".
constexpr int VelocidadePadrao = 2, BitsPadrao = 0, ParidadePadrao = 3, PortaPadrao = 1;

template<std::size_t N>
int codigoDe(const Codigo (&tabela)[N], const QString &texto, Qt::CaseSensitivity caixa, int padrao)
{
    for (const Codigo &c : tabela)
        if (texto.compare(QLatin1String(c.texto), caixa) == 0)
            return c.codigo;
    return padrao;
}

// Indexed by the speed code, so the order must match Velocidades; the parity array below must
// match Paridades in the same way.
constexpr qint32 Bauds[] = {2400, 4800, 9600};
constexpr ConfiguracaoSerial::Paridade ParidadesDaLinha[] = {
    ConfiguracaoSerial::Paridade::Nenhuma, ConfiguracaoSerial::Paridade::Impar, ConfiguracaoSerial::Paridade::Par,
    ConfiguracaoSerial::Paridade::Espaco};

} // namespace

const Setting PortasDaBalanca{.group = QStringLiteral("Balanca"),
                              .key = QStringLiteral("Portas"),
                              .kind = Setting::Kind::Text,
                              .fallback = {},
                              .label = QStringLiteral("Portas COM da balança (COM1=/dev/ttyUSB0;...)"),
                              .environment = "VENDRIX_BALANCA_PORTAS"};

IPortaDaBalanca::~IPortaDaBalanca() = default;

QString ArquivoDaBalanca(const QString &pastaDoPrograma)
{
    return QDir(pastaDoPrograma).filePath(QStringLiteral("dll_balancas/Toledo.ini"));
}

ConfiguracaoDaBalanca ConverterLinhasDaBalanca(const QStringList &linhas)
{
    if (linhas.size() < 4)
        throw Error(QStringLiteral("O arquivo de configuração da balança deve ter quatro linhas."));
    ConfiguracaoDaBalanca c;
    const QString porta = linhas[0].trimmed();
    c.porta = PortaPadrao;
    // Only COM1 to COM9 are known: "COM10" matches none and leaves the default port 1.
    for (int n = 1; n <= 9; ++n)
        if (porta.compare(QStringLiteral("COM%1").arg(n), Qt::CaseInsensitive) == 0)
            c.porta = n;
    c.velocidade = codigoDe(Velocidades, linhas[1].trimmed(), Qt::CaseSensitive, VelocidadePadrao);
    c.bits = codigoDe(Bits, linhas[2].trimmed(), Qt::CaseSensitive, BitsPadrao);
    c.paridade = codigoDe(Paridades, linhas[3].trimmed(), Qt::CaseInsensitive, ParidadePadrao);
    return c;
}

ConfiguracaoDaBalanca LerConfiguracaoDaBalanca(const QString &pastaDoPrograma)
{
    QFile f(ArquivoDaBalanca(pastaDoPrograma));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Error(QStringLiteral("Não foi possível ler a configuração da balança."), f.fileName());
    QStringList linhas;
    // Each line keeps its terminator when read, so it is removed here. Latin-1 gives every byte a
    // character, so no byte in the file can fail to decode.
    while (!f.atEnd())
        linhas << QString::fromLatin1(f.readLine()).remove(u'\n').remove(u'\r');
    return ConverterLinhasDaBalanca(linhas);
}

QString DispositivoDaPorta(int porta)
{
    const QString nome = QStringLiteral("COM%1").arg(porta);
    // The first entry naming the port wins, and entries with no "=" or nothing before it are
    // skipped. With no entry for COM3 the result is "/dev/ttyS2".
    for (const QString &par : PortasDaBalanca.text().split(u';', Qt::SkipEmptyParts)) {
        const qsizetype igual = par.indexOf(u'=');
        if (igual > 0 && par.left(igual).trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return par.mid(igual + 1).trimmed();
    }
    return QStringLiteral("/dev/ttyS%1").arg(porta - 1);
}

// "01250" gives 1.25. A sign, a point or a letter makes the text no number, and the 0 returned
// then looks the same as an empty scale.
double PesoEmQuilos(const QByteArray &texto)
{
    const QString t = QString::fromLatin1(texto).trimmed();
    bool numero = !t.isEmpty();
    for (QChar c : t)
        numero = numero && (c.isDigit() || c == u',');
    const std::optional<Currency> gramas = numero ? Currency::parse(t) : std::nullopt;
    if (!gramas)
        return 0;
    return (*gramas / 1000).toDouble();
}

PortaSerialDaBalanca::PortaSerialDaBalanca(int tempoDeLeitura) : m_tempo(tempoDeLeitura) {}

PortaSerialDaBalanca::~PortaSerialDaBalanca() = default;

int PortaSerialDaBalanca::AbrePorta(int porta, int velocidade, int bits, int paridade)
{
    // The old line is closed before the codes are checked, so a failed call leaves no port open,
    // not even the previous one.
    FechaPorta();
    // The speed and parity codes index the arrays above, so these limits must grow together with
    // them.
    if (porta < 1 || porta > 9 || velocidade < 0 || velocidade > 2 || bits < 0 || bits > 1 || paridade < 0
        || paridade > 3)
        return 0;
    IModuloSerial *modulo = nullptr;
    try {
        modulo = &moduloSerial();
    } catch (const Error &) {
        // The scale's answer is a number: no module, no open port, as for a
        // port that is not there.
        return 0;
    }
    ConfiguracaoSerial c;
    c.porta = DispositivoDaPorta(porta);
    c.velocidade = Bauds[velocidade];
    c.bits = bits == 0 ? 7 : 8;
    c.paridade = ParidadesDaLinha[paridade];
    LinhaSerial linha = modulo->abrir(c);
    if (!linha.dispositivo)
        return 0;
    m_porta = std::move(linha.dispositivo);
    modulo->descartar(*m_porta, true, true);
    return 1;
}

// The first and last arguments are ignored. The weight is emptied at the start, so after a return
// of 0 the caller never holds an earlier reading.
int PortaSerialDaBalanca::PegaPeso(int, QByteArray &peso, const QByteArray &)
{
    peso.clear();
    if (!m_porta || !m_porta->isOpen())
        return 0;
    // Done before ENQ is sent, so that bytes left over from an earlier attempt are not taken for
    // this answer.
    moduloSerial().descartar(*m_porta, true, false);
    const char enq = ENQ;
    if (m_porta->write(&enq, 1) != 1 || !m_porta->waitForBytesWritten(m_tempo))
        return 0;
    QDeadlineTimer prazo(m_tempo);
    QByteArray recebido;
    // The answer is seven bytes; wait for them, and no longer than the attempt.
    while (recebido.size() < 7 && !prazo.hasExpired()) {
        // The deadline may pass between the loop's test and this call, hence the minimum of 1 ms.
        // Bytes already buffered are read without waiting.
        if (m_porta->bytesAvailable() == 0 && !m_porta->waitForReadyRead(int(qMax<qint64>(1, prazo.remainingTime()))))
            break;
        recebido += m_porta->readAll();
    }
    // Bytes ahead of STX are skipped. Counting from STX, the digits are at 1 to 5 and ETX at 6:
    // STX "01250" ETX yields "01250". A frame cut short or without ETX in its place gives no
    // weight.
    const qsizetype inicio = recebido.indexOf(STX);
    if (inicio < 0 || recebido.size() < inicio + 7 || recebido.at(inicio + 6) != ETX)
        return 0;
    const QByteArray digitos = recebido.mid(inicio + 1, 5);
    // One character other than a digit rejects the whole answer, so the text handed over is
    // exactly five digits.
    for (char c : digitos)
        if (c < '0' || c > '9')
            return 0;
    peso = digitos;
    return 1;
}

// Can be called with no port open, as AbrePorta does on first use. Afterwards PegaPeso returns 0
// until a port is opened again.
void PortaSerialDaBalanca::FechaPorta()
{
    if (m_porta && m_porta->isOpen())
        m_porta->close();
    m_porta.reset();
}

} // namespace vx::devices
