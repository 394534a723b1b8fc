#pragma once

#include "core/util/QtForward.h"
#include "fiscal/nfe/ws/RecebimentosLocais.h"

#include <QPointer>
#include <QWidget>

class QSplitter;

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::nfe {

class PainelSefaz;

// "Manifesto do Destinatario": the goods receipts recorded from suppliers'
// NF-e with their items, and the SEFAZ panel (the same one the import screen
// of goods receipt hosts) whose downloaded notes are imported into goods
// receipt when no receipt has their key yet.
class TF_ManifestoDestinatario : public QWidget
{
public:
    explicit TF_ManifestoDestinatario(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    // "Pesquisar"; with a key, only that note.
    void CarregarNotasLocais(const QString &chave = {});
    // "Abrir recebimento local": the receipt of the chosen pending note.
    void AbrirRecebimentoLocal();
    // A full XML kept by the panel: imported unless a receipt has its key,
    // and the note just imported shown on the goods-receipt screen (opened
    // when none is); the summary line.
    QString ImportarNoRecebimento(const QString &chave, const QString &xml, const QString &arquivo);
    const QList<RecebimentoLocal> &Recebimentos() const { return m_recebimentos; }
    // The goods-receipt screen the imports were handed to (none yet: null).
    QWidget *Recebimento() const { return m_recebimento; }

    // The grids' context menu as it opens from `origem` (grdNotas or the
    // panel's grdSefaz): its items shown and enabled for that grid's row.
    QMenu *MenuDe(QTableWidget *origem);
    // The note a sub-item of "Manifestar nota selecionada" is for, judged on
    // the grid the menu came from and on the row as the menu found it: a
    // receipt with a valid key, or a pending note that had its receipt and
    // still has it. Raises vx::Error with the reason.
    QString ValidarManifestoPeloMenu();
    // "v Area SEFAZ" / "> Area SEFAZ".
    void AlternarAreaSefaz();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void montar();
    void CriarMenuContexto();
    void mostrarRecebimentoAtual();
    void colorirRecebimentos();
    bool pendenteAtualLocalizada() const;
    void entregarAoRecebimento(int nrreq, int cdemp);

    shell::IContextoDoMenu &m_contexto;
    QList<RecebimentoLocal> m_recebimentos;
    bool m_mostrada = false;
    QMenu *m_menu = nullptr;
    QTableWidget *m_origem = nullptr;
    static constexpr int kAlturaDoPainelRecolhido = 110;
    static constexpr int kAlturaDoPainelAberto = 219; // when no height was remembered
    QSplitter *m_divisao = nullptr;
    int m_alturaLembrada = 0;
    bool m_localizadaNoMenu = false;
    QPointer<QWidget> m_recebimento;
    // The first note a ciência or confirmação got accepted: the receipts
    // grid shows it when the run ends.
    QString m_liberadaAMostrar;

public:
    QWidget *pnlFiltros = nullptr;
    QLineEdit *edtFornecedor = nullptr, *edtNumero = nullptr, *edtDataInicial = nullptr, *edtDataFinal = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnFechar = nullptr, *btnLocalizarSefaz = nullptr,
                *btnAlternarAreaSefaz = nullptr;
    QTableWidget *grdNotas = nullptr, *grdItens = nullptr;
    QLabel *lblEmpresa = nullptr, *lblFornecedor = nullptr, *lblNota = nullptr, *lblChave = nullptr,
           *lblTotal = nullptr, *lblStatus = nullptr;
    QPlainTextEdit *memResumo = nullptr; // "Resumo": the last manifest run
    PainelSefaz *pnlSefaz = nullptr;
};

} // namespace vx::nfe
