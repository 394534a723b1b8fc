#pragma once

#include "fiscal/nfe/envio/EnvioDaNotaFiscal.h"

#include <QList>
#include <QPushButton>

#include <functional>
#include <memory>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::nfe {

class FilaDeContingencia;
class TVIVoNFe;

// The view of the documents issued in contingency, on the counter (NFC-e)
// and on the invoice screen (NF-e): "NFC-e em contingência: n" while any
// wait, and on a click the list with each one's age and the authority's
// last answer. It runs the background queue that sends them.
class PainelDaContingencia final : public QPushButton
{
    Q_OBJECT
public:
    PainelDaContingencia(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr,
                         DocumentosEmContingencia documentos = DocumentosEmContingencia::NFCe);
    ~PainelDaContingencia() override;

    // Settings of the queue's component beyond an invoice's own.
    void setPrepararComponente(std::function<void(TVIVoNFe &)> preparar) { m_preparar = std::move(preparar); }
    // The PDF copy of each document the queue authorises (on the queue's thread).
    void setCopiaEmPdf(std::function<void(const TT_NFS &)> copia) { m_copiaEmPdf = std::move(copia); }
    // Starts the queue (every `intervaloMs`, and once at once unless told not to).
    void Iniciar(int intervaloMs = 60000, bool passarAgora = true);
    bool Iniciada() const;
    // One pass now ("Reenviar agora").
    void ReenviarAgora();
    // What the screen does with each document the queue had authorised
    // (its row, AUTOCOD): its DANFE and mail.
    std::function<void(int autocod)> AoAutorizar;
    // The queue's news of documents authorised.
    void Autorizadas(const QList<int> &autocods);
    const QList<NotaEmContingencia> &Pendentes() const { return m_pendentes; }
    void Atualizar(const QList<NotaEmContingencia> &pendentes);
    // The lines of the list window, oldest first.
    QStringList Linhas() const;

private:
    void mostrarLista();

    QString nomeDoDocumento() const;

    shell::IContextoDoMenu &m_contexto;
    DocumentosEmContingencia m_documentos;
    std::function<void(TVIVoNFe &)> m_preparar;
    std::function<void(const TT_NFS &)> m_copiaEmPdf;
    std::unique_ptr<FilaDeContingencia> m_fila;
    QList<NotaEmContingencia> m_pendentes;
};

} // namespace vx::nfe
