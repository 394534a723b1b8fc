#pragma once

#include "boleto/engine/Boleto.h"
#include "core/dm/EnviadorDeEmail.h"

#include <QList>

namespace vx::boleto {

// The boletos' mail through the program's SMTP sender. The sender takes one
// recipient a message with visible copies, so the other recipients go as
// copies and each blind copy gets a message of its own (nobody sees it).
class CorreioSmtpDeBoletos final : public CorreioDeBoletos
{
public:
    CorreioSmtpDeBoletos(TEmail conta, QString arquivoDaCA = {}, QString nomeDoRemetente = {});

    bool enviaHtml() const override { return true; }
    void enviar(const MensagemDeBoletos &mensagem) override;

    // The messages the sender gets for one message of the component.
    static QList<MensagemDeEmail> mensagens(const MensagemDeBoletos &mensagem, const QString &nomeDoRemetente);

private:
    TEnviadorDeEmail m_enviador;
    QString m_nomeDoRemetente;
};

} // namespace vx::boleto
