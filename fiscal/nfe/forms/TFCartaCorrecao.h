#pragma once

#include "core/util/QtForward.h"
#include "fiscal/nfe/forms/ComponenteDaTela.h"
#include "fiscal/nfe/forms/CartaDeCorrecao.h"

#include <QWidget>

namespace vx::nfe {

class TSaidaDANFe;

// "NF-e - Carta de Correção": the note looked up by number and series, the
// correction letter checked, sent off the UI thread and, once registered,
// kept and printed. Nothing is written to the database.
class TFCartaCorrecao : public QWidget
{
    Q_OBJECT

public:
    explicit TFCartaCorrecao(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TFCartaCorrecao() override;
    void setFabricaDeComponente(FabricaDeComponente fabrica) { m_fabrica = std::move(fabrica); }
    // Where the registered letter is shown (the program's own preview unless set).
    void setSaidaDoDanfe(TSaidaDANFe *saida) { m_saida = saida; }

    // Enter in "N. da Nota", or leaving it.
    void BuscarNota();
    // "Enviar Carta de Correção".
    void BitBtn1Click();
    bool Ocupado() const { return m_ocupado; }

Q_SIGNALS:
    void envioConcluido();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    shell::IContextoDoMenu &m_contexto;
    FabricaDeComponente m_fabrica;
    TSaidaDANFe *m_saida = nullptr;
    bool m_ocupado = false;
    // Number, series and model of the last lookup.
    QString m_notaBuscada;
    QString notaDigitada() const;
    void restaurarVersao(TVIVoNFe &componente) const;

public:
    QRadioButton *rbNFe = nullptr, *rbNFCe = nullptr;
    QLineEdit *EdtNumNota = nullptr, *edtSerie = nullptr, *EdtNumChave = nullptr, *EdtSequencial = nullptr;
    QPlainTextEdit *memoJustificativa = nullptr;
    // The layout an NF-e's letter goes with.
    QComboBox *ComboBox1 = nullptr;
    QFrame *painelDosBotoes = nullptr;
    QLabel *lblTipoDFE = nullptr, *lblStatus = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;
    // The last printed event (PDF), for the clerk to open.
    QString ArquivoPdf;
};

} // namespace vx::nfe
