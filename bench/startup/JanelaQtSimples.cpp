// The limit of the start-up bench: a bare Qt program with a main window and a
// dialog of a few fields over it, ended at the same moment as the program.
#include "bench/startup/PrimeiroDialogoOcioso.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMainWindow>

static void instalarSaida()
{
    vx::bench::PrimeiroDialogoOcioso::Instalar();
}
Q_COREAPP_STARTUP_FUNCTION(instalarSaida)

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow janela;
    janela.resize(1024, 768);
    janela.show();
    QDialog dialogo(&janela);
    auto *campos = new QFormLayout(&dialogo);
    campos->addRow(QStringLiteral("Usuário"), new QLineEdit(&dialogo));
    auto *senha = new QLineEdit(&dialogo);
    senha->setEchoMode(QLineEdit::Password);
    campos->addRow(QStringLiteral("Senha"), senha);
    campos->addRow(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo));
    return dialogo.exec();
}
