#pragma once

#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Configurações Locais": the terminal's printer and DANFC-e settings
// (section "CONFIG" of the terminal's ".ini", written whenever the dialog
// closes) and the 16 lines of "cfl.sys" (written by "Salvar").
class Tf_ConfLocais : public QDialog
{
    Q_OBJECT
public:
    Tf_ConfLocais(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void FormShow();
    void BitBtn1Click();   // "Salvar"
    void FormClose();
    void btnProcurarLogomarcaClick();   // "..." beside the logo
    void SpeedButton1Click();           // "..." beside the DANFC-e template

    QComboBox *cbxModelo = nullptr, *cbxPorta = nullptr, *cbxVelocidade = nullptr;
    QCheckBox *chkIgnorarTagsFormatacao = nullptr, *chkImprimirItem1Linha = nullptr, *chkDanfeResumido = nullptr,
              *chkImpCondensado = nullptr, *chkImprimirDescAcresItem = nullptr, *chkViaConsumidor = nullptr,
              *chkAbrirGaveta = nullptr, *tela = nullptr, *ChPedeServ = nullptr, *CarregaVE = nullptr,
              *chkDuplAltLinha = nullptr;
    QLineEdit *edtLogomarca = nullptr, *edtDanfe = nullptr, *edtMargEsq = nullptr, *edtMargDir = nullptr,
              *editcupom = nullptr, *editserie = nullptr, *edit1 = nullptr;
    QPushButton *btnProcurarLogomarca = nullptr, *SpeedButton1 = nullptr;
    QSpinBox *minutos = nullptr;
    QButtonGroup *rgDanfePor = nullptr, *pv = nullptr, *ecf = nullptr, *porta = nullptr;

protected:
    void done(int r) override;

private:
    // The file chosen in an open-file dialog of this title, filter and
    // default suffix, or empty when the dialog is left.
    QString escolherArquivo(const QString &titulo, const QString &filtro, const QString &sufixo, const QString &atual);

    shell::IContextoDoMenu &m_contexto;
    bool m_fechado = false;
};

} // namespace vx::sales
