#pragma once

// Resource data of the program. Pictures are Qt resources under ":/pictures/",
// help topics under ":/help/"; the tables are declared by the header of each
// table file in this folder.
