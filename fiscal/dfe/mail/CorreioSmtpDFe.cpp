/*
 * Turns one fiscal mail into a list of SMTP messages and sends them one after another. Enviar
 * checks the recipient, writes the document's text to a temporary file and passes its path to
 * Mensagens, which only builds the messages. The temporary folder lives until Enviar returns, so
 * the attachment exists while the sends run.
 */
#include "fiscal/dfe/mail/CorreioSmtpDFe.h"

#include "core/util/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::dfe {

CorreioSmtpDFe::CorreioSmtpDFe(TEmail conta, QString arquivoDaCA, QString nomeDoRemetente)
    : m_enviador(std::move(conta), std::move(arquivoDaCA)), m_nomeDoRemetente(std::move(nomeDoRemetente))
{
}

namespace {

// Blank entries are dropped; one left in the BCC list would produce a message without a recipient.
QStringList preenchidos(const QStringList &enderecos)
{
    QStringList l;
    for (const QString &e : enderecos)
        if (!e.trimmed().isEmpty())
            l << e.trimmed();
    return l;
}

} // namespace

QList<MensagemDeEmail> CorreioSmtpDFe::Mensagens(const TMensagemDFe &m, const QString &arquivoDoStream,
                                                  const QString &nomeDoRemetente)
{
    MensagemDeEmail base;
    base.assunto = m.Assunto;
    // The component's text is the body as it was given, lines in CR LF.
    base.html = m.Mensagem.join(u"\r\n"_s);
    base.nomeDoRemetente = nomeDoRemetente;
    if (!arquivoDoStream.isEmpty())
        base.anexos << arquivoDoStream;
    base.anexos += m.Anexos;
    base.responderPara = preenchidos(m.ReplyTo);

    QList<MensagemDeEmail> saida;
    // The CC list goes on this message alone, since the blind copies start again from base. With 2
    // CC and 3 BCC addresses the result has 4 messages.
    MensagemDeEmail principal = base;
    principal.destinatario = m.Para.trimmed();
    principal.copias = preenchidos(m.CC);
    saida.append(principal);
    for (const QString &oculto : preenchidos(m.BCC)) {
        MensagemDeEmail copia = base;
        copia.destinatario = oculto;
        saida.append(copia);
    }
    return saida;
}

void CorreioSmtpDFe::Enviar(const TMensagemDFe &mensagem)
{
    if (mensagem.Para.trimmed().isEmpty())
        throw Error(u"Informe o e-mail do destinatário."_s);
    // The document's text travels as a file of its own name, written where no
    // other program's file can take its place.
    QTemporaryDir pasta;
    QString arquivo;
    if (!mensagem.NomeArq.isEmpty()) {
        if (!pasta.isValid())
            throw Error(u"Não foi possível criar a pasta temporária do anexo: %1"_s.arg(pasta.errorString()));
        // Only the last part of NomeArq counts: notas/35.xml becomes 35.xml inside the temporary
        // folder.
        arquivo = QDir(pasta.path()).filePath(QFileInfo(mensagem.NomeArq).fileName());
        // f closes at the end of this block, so its buffer is on disk before the sender reads the
        // file.
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(mensagem.Stream) != mensagem.Stream.size())
            throw Error(u"Não foi possível preparar o anexo %1: %2"_s.arg(mensagem.NomeArq, f.errorString()));
    }
    // An exception from one send ends the loop and leaves the later messages unsent.
    for (const MensagemDeEmail &m : Mensagens(mensagem, arquivo, m_nomeDoRemetente))
        m_enviador.Enviar(m);
}

} // namespace vx::dfe
