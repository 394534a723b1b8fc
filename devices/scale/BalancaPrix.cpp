/*
 * Speaks the Prix serial protocol: pure functions encode prices and tares and decode weights, and
 * a session object moves the frames through its port. A session connects, then asks for weights or
 * sends values, and keeps the connected flag, status and weight text for the screen. Port failures
 * while connecting or reading end in the status and the log, whereas invalid typed values are
 * thrown to the caller.
 */
#include "devices/scale/BalancaPrix.h"

#include "core/util/Error.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace vx::devices {

// Compares the three letter codes before the digit test, which would otherwise class them as
// errors. Digits are grams: "01250" becomes 1250 and shows as "1,250", and "00050" shows as
// "0,050". Anything else, including an empty or short answer, is Erro, and the text is set on
// every path.
PesoPrix DecodificarPesoPrix(const QByteArray &cinco, QString &texto)
{
    if (cinco == "IIIII") {
        texto = u"Instável"_s;
        return PesoPrix::Instavel;
    }
    if (cinco == "NNNNN") {
        texto = u"Negativo"_s;
        return PesoPrix::Negativo;
    }
    if (cinco == "SSSSS") {
        texto = u"Sobrecarga"_s;
        return PesoPrix::Sobrecarga;
    }
    bool ok = cinco.size() == 5;
    for (char c : cinco)
        ok = ok && c >= '0' && c <= '9';
    if (!ok) {
        texto = u"Erro"_s;
        return PesoPrix::Erro;
    }
    const int gramas = cinco.toInt();
    texto = u"%1,%2"_s.arg(gramas / 1000).arg(gramas % 1000, 3, 10, QChar(u'0'));
    return PesoPrix::Peso;
}

QByteArray FormatarPrecoPrix(const Currency &preco)
{
    const qint64 centavos = preco.raw() / (Currency::Scale / 100);
    // The sign is tested on the raw amount, since a negative fraction of a centavo would truncate
    // to 0. A price of 16,589 gives 1658 and goes out as "001658".
    if (preco.raw() < 0 || centavos > 999999)
        throw Error(u"O preço por quilo deve ser de 0,00 a 9999,99."_s);
    return QByteArray::number(centavos).rightJustified(6, '0');
}

QByteArray FormatarTaraPrix(qint64 gramas)
{
    if (gramas < 0 || gramas > 999999)
        throw Error(u"A tara deve ser de 0 a 999999 gramas."_s);
    return QByteArray::number(gramas).rightJustified(6, '0');
}

QByteArray QuadroPrecoPrix(const Currency &preco)
{
    // For 16,58 the frame is STX, "001658", ETX: eight bytes. The tare frame has the same shape
    // and differs in its first byte, SOH.
    return Prix::STX + FormatarPrecoPrix(preco) + Prix::ETX;
}

QByteArray QuadroTaraPrix(qint64 gramas)
{
    return Prix::SOH + FormatarTaraPrix(gramas) + Prix::ETX;
}

BalancaPrix::BalancaPrix(std::function<void(const QString &)> log)
    : m_log(std::move(log))
{
}

void BalancaPrix::registrar(const QString &texto)
{
    // Calling an empty std::function throws, so a session without a log skips the call.
    if (m_log)
        m_log(texto);
}

bool BalancaPrix::Conectar(const QString &porta, const QString &velocidade)
{
    registrar(u"Tentando conectar a %1..."_s.arg(porta));
    try {
        bool ok = false;
        const int baud = velocidade.trimmed().toInt(&ok);
        // The port layer opens the line with its settings in one step: a
        // line that does not open is told before any setting is said done.
        m_porta.setPorta(porta);
        // Text that is not a number, zero and negative speeds all fall back to 9600.
        m_porta.Baud = ok && baud > 0 ? baud : 9600;
        m_porta.Data = 8;
        m_porta.Parity = TVIVoSerialParity::pNone;
        m_porta.Stop = TVIVoSerialStop::s1;
        m_porta.TimeOutMilissegundos = 1000;
        m_porta.Ativar();
        registrar(u"Configurando DCB..."_s);
        registrar(u"DCB configurado."_s);
        registrar(u"Configurando Timeouts..."_s);
        registrar(u"Timeouts configurados."_s);
        m_conectado = true;
        registrar(u"Conectado com sucesso a %1 @ %2 bps"_s.arg(porta).arg(m_porta.Baud));
        m_status = u"Conectado"_s;
    } catch (const Error &e) {
        m_conectado = false;
        registrar(u"ERRO ao conectar/configurar: "_s + e.message());
        m_status = u"Erro: "_s + e.message();
        // Releases whatever the failed attempt may have left open, so the port and the connected
        // flag agree.
        m_porta.Desativar();
    }
    return m_conectado;
}

void BalancaPrix::Desconectar()
{
    registrar(u"Tentando desconectar..."_s);
    m_porta.Desativar();
    registrar(u"Desconectado com sucesso."_s);
    m_status = u"Desconectado"_s;
    m_conectado = false;
    m_peso = u"----"_s;
}

void BalancaPrix::LerPeso()
{
    if (!m_conectado) {
        registrar(u"Erro: ASerialPort não criado."_s);
        return;
    }
    registrar(u"Solicitando peso (ENQ)…"_s);
    m_status = u"Solicitando peso…"_s;
    // Blanks the old weight first, so a failed reading cannot leave it on the screen as if it were
    // current.
    m_peso = u"----"_s;
    try {
        // Bytes left from an earlier exchange would otherwise be counted among the six of this
        // answer.
        m_porta.Limpar();
        m_porta.EnviaString(QByteArray(1, Prix::ENQ));
        registrar(u"Comando ENQ enviado."_s);
        registrar(u"Aguardando resposta (%1 ms via API)..."_s.arg(Prix::TempoDeLeitura));
        // Six bytes are STX plus the five weight characters; a shorter answer is returned once the
        // time-out ends.
        const QByteArray r = m_porta.LeString(Prix::TempoDeLeitura, 6);
        registrar(u"Recebido %1 bytes: \"%2\""_s.arg(r.size()).arg(QString::fromLatin1(r)));
        if (r.size() == 6 && r.at(0) == Prix::STX) {
            registrar(u"Resposta válida (6 bytes)."_s);
            ProcessarRespostaBalanca(r);
            m_status = u"OK"_s;
        } else if (r.isEmpty()) {
            registrar(u"Timeout: nenhuma resposta recebida (0 bytes)."_s);
            m_status = u"Timeout"_s;
            m_peso = u"----"_s;
        } else {
            registrar(u"Formato inesperado ou Timeout Parcial (Recebido %1 bytes)."_s.arg(r.size()));
            m_status = u"Erro/Timeout Parcial"_s;
            // An odd-sized reply may still be a lone control code such as ACK, so it is
            // interpreted too, and the status just set is replaced.
            ProcessarRespostaBalanca(r);
        }
    } catch (const Error &e) {
        registrar(u"Erro de comunicação: "_s + e.message());
        m_status = u"Erro comunicação"_s;
        // After a communication error the session counts as disconnected: further readings stop at
        // the check above until Conectar succeeds again.
        m_porta.Desativar();
        m_conectado = false;
    }
}

void BalancaPrix::ProcessarRespostaBalanca(const QByteArray &r)
{
    registrar(u"Processando: \"%1\" (%2 bytes)"_s.arg(QString::fromLatin1(r)).arg(r.size()));
    m_peso = u"----"_s;
    // Control codes are looked for anywhere in the reply, before the weight frame. A normal frame
    // holds STX and digits or letters, so none of these codes match it.
    if (r.contains(Prix::ACK)) {
        m_status = u"Comando OK (ACK)"_s;
    } else if (r.contains(Prix::NAK)) {
        m_status = u"Erro no comando (NAK)"_s;
    } else if (r.contains(Prix::SO)) {
        m_status = u"Pré‑empacotamento ativado"_s;
    } else if (r.contains(Prix::SI)) {
        m_status = u"Pré‑empacotamento desativado"_s;
    } else if (r.size() == 6 && r.at(0) == Prix::STX) {
        QString texto;
        static const char *const status[] = {"Peso recebido", "Peso instável", "Peso negativo", "Sobrecarga",
                                             "Erro de leitura"};
        // The enum value indexes the table, so the texts must stay in the order of PesoPrix.
        // mid(1) drops the STX and leaves the five characters.
        m_status = QString::fromUtf8(status[int(DecodificarPesoPrix(r.mid(1), texto))]);
        m_peso = texto;
        registrar(u"Peso formatado: "_s + texto);
    } else {
        m_status = u"Resposta desconhecida"_s;
        registrar(u"Resposta não reconhecida (%1 bytes)."_s.arg(r.size()));
    }
}

// A port error is logged and goes no further, so the caller is not told; the status and the
// connected flag stay as they were. The reply is not read here.
void BalancaPrix::enviar(const QByteArray &quadro, const QString &rotulo, const QString &erro)
{
    registrar(rotulo + QString::fromLatin1(quadro));
    try {
        m_porta.EnviaString(quadro);
    } catch (const Error &e) {
        registrar(erro + e.message());
    }
}

void BalancaPrix::EnviarPreco(const QString &texto)
{
    const auto preco = Currency::parse(texto.trimmed());
    if (!preco)
        throw Error(u"Valor de preço inválido."_s);
    // The frame is built before enviar is entered, so a price out of range reaches the caller as
    // an exception instead of ending in the log.
    enviar(QuadroPrecoPrix(*preco), u"Enviando Preço: "_s, u"Erro ao enviar preço: "_s);
}

void BalancaPrix::EnviarTara(const QString &texto)
{
    bool ok = false;
    // Whole grams are required: "360" goes out as "000360", while "0,360" does not parse and is
    // refused.
    const qint64 gramas = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw Error(u"Valor de tara inválido (deve ser inteiro em gramas)."_s);
    enviar(QuadroTaraPrix(gramas), u"Enviando Tara: "_s, u"Erro ao enviar tara: "_s);
}

QStringList BalancaPrix::PortasDisponiveis(const QString &enderecoRede)
{
    // At most 64 serial ports are listed. LPT1 and the network entry are added without looking for
    // a device.
    QStringList portas = TVIVoDevice::AcharPortasSeriais().mid(0, 64);
    portas += TVIVoDevice::AcharPortasUSB();
    portas << u"LPT1"_s << u"TCP:%1:9100"_s.arg(enderecoRede);
    return portas;
}

} // namespace vx::devices
