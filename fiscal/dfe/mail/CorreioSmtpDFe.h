#pragma once

#include "core/dm/EnviadorDeEmail.h"
#include "fiscal/dfe/CorreioDFe.h"

#include <QList>

namespace vx::dfe {

// A fiscal component's mail through the program's SMTP sender. The document's
// text goes as a file of its own name; each blind copy gets a message of its
// own, so nobody sees it.
class CorreioSmtpDFe final : public ICorreioDFe
{
public:
    CorreioSmtpDFe(TEmail conta, QString arquivoDaCA = {}, QString nomeDoRemetente = {});

    void Enviar(const TMensagemDFe &mensagem) override;
    // Attempts per message (at least one; three by default).
    void SetTentativas(int tentativas) { m_enviador.DefinirTentativas(tentativas); }

    // The messages the sender gets; `arquivoDoStream` is the file the note's
    // text was written to under its name (empty: none).
    static QList<MensagemDeEmail> Mensagens(const TMensagemDFe &mensagem, const QString &arquivoDoStream,
                                            const QString &nomeDoRemetente);

private:
    TEnviadorDeEmail m_enviador;
    QString m_nomeDoRemetente;
};

} // namespace vx::dfe
