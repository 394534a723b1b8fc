/*
 * Splits one boleto message into messages of a single main recipient and hands them to the SMTP
 * sender in order, the main one first and the blind copies after it. The split is static and sends
 * nothing, so its result depends on its arguments alone.
 */
#include "boleto/mail/CorreioSmtpDeBoletos.h"

namespace vx::boleto {

CorreioSmtpDeBoletos::CorreioSmtpDeBoletos(TEmail conta, QString arquivoDaCA, QString nomeDoRemetente)
    : m_enviador(std::move(conta), std::move(arquivoDaCA)), m_nomeDoRemetente(std::move(nomeDoRemetente))
{
}

QList<MensagemDeEmail> CorreioSmtpDeBoletos::mensagens(const MensagemDeBoletos &m, const QString &nomeDoRemetente)
{
    // Subject, body and attachments are shared by all the messages; only the addresses differ.
    MensagemDeEmail base;
    base.assunto = m.assunto;
    // A message given as plain text is shown as it was typed.
    base.html = !m.html.isEmpty() ? m.html.join(QStringLiteral("\r\n"))
                                  : QStringLiteral("<pre>") + m.texto.toHtmlEscaped() + QStringLiteral("</pre>");
    base.nomeDoRemetente = nomeDoRemetente;
    base.anexos = m.anexos;
    QList<MensagemDeEmail> saida;
    if (!m.destinatarios.isEmpty()) {
        MensagemDeEmail principal = base;
        principal.destinatario = m.destinatarios.first();
        // Recipients a and b with copy c give one message to a, copied to b and c.
        principal.copias = m.destinatarios.mid(1) + m.copias;
        saida.append(principal);
    }
    for (const QString &oculto : m.copiasOcultas) {
        if (oculto.trimmed().isEmpty())
            continue;
        MensagemDeEmail copia = base;
        copia.destinatario = oculto.trimmed();
        saida.append(copia);
    }
    return saida;
}

void CorreioSmtpDeBoletos::enviar(const MensagemDeBoletos &mensagem)
{
    // An exception from the sender ends the loop, with the earlier messages already handed over.
    for (const MensagemDeEmail &m : mensagens(mensagem, m_nomeDoRemetente))
        m_enviador.Enviar(m);
}

} // namespace vx::boleto
