#pragma once

#include "fiscal/nfe/envio/EnvioDaNotaFiscal.h"

#include <QList>
#include <QPushButton>

#include <memory>

namespace vx::nfe {
class FilaDeContingencia;
}

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// The counter's view of the NFC-e issued offline: "NFC-e em contingência:
// n" while any wait, and on a click the list with each one's age and the
// authority's last answer. It runs the background queue that sends them.
class PainelDaContingencia final : public QPushButton
{
    Q_OBJECT
public:
    PainelDaContingencia(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~PainelDaContingencia() override;

    // Starts the queue (every `intervaloMs`, and once at once).
    void Iniciar(int intervaloMs = 60000);
    const QList<nfe::NotaEmContingencia> &Pendentes() const { return m_pendentes; }
    void Atualizar(const QList<nfe::NotaEmContingencia> &pendentes);
    // The lines of the list window, oldest first.
    QStringList Linhas() const;

private:
    void mostrarLista();

    shell::IContextoDoMenu &m_contexto;
    std::unique_ptr<nfe::FilaDeContingencia> m_fila;
    QList<nfe::NotaEmContingencia> m_pendentes;
};

} // namespace vx::sales
